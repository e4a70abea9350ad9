# A receiver with a stick, a hard disk and a network mount, in this order of the disk manager.
boxtype tolbox4k
model Tolvane TB-4K UHD [4001]
image 7.1 004
partition usb block 64M
partition hdd block
partition net none
