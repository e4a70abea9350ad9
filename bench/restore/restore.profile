# The new image's first start with a user's worth of backup: channel lists, 5000 picons, settings.
boxtype tolbox4k
model Tolvane TB-4K UHD [4001]
image 7.3 001
hd no
partition hdd block
dir /media/hdd/backup
picons /usr/share/enigma2/picon 5000
file /etc/enigma2/bouquets.tv <<END
#NAME User - bouquets (TV)
END
settings config.misc.firstrun=true
