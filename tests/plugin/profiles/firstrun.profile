# The first start of a new image, with this receiver's backup archive on the hard disk.
boxtype tolbox4k
model Tolvane TB-4K UHD [4001]
image 7.3 001
hd yes
partition hdd block
file /media/hdd/backup/tolvanebackup_tolbox4k.tar.gz
