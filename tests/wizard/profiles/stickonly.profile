# A receiver whose only disk is a USB stick: no hard disk at /media/hdd, so the stick carries both
# the image and the backup. A stick of its own size, so that its free space stays put.
boxtype tolbox4k
model Tolvane TB-4K UHD [4001]
image 7.1 004
hd no
partition usb block 64M
