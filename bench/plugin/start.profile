# A receiver in daily use, with a backup archive on its hard disk (so that a first-start listing
# has something to find).
boxtype tolbox4k
model Tolvane TB-4K UHD [4001]
image 7.1 004
hd yes
partition hdd block
settings config.misc.firstrun=false
file /media/hdd/backup/tolvanebackup_tolbox4k.tar.gz
