# A full-HD receiver in daily use (no first start) with one hard disk.
boxtype tolbox4k
model Tolvane TB-4K UHD [4001]
image 7.1 004
hd yes
partition hdd block
settings config.misc.firstrun=false
