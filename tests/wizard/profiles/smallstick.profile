# The backup device is a small stick (listed first), the hard disk comes second.
boxtype tolbox4k
model Tolvane TB-4K UHD [4001]
image 7.1 004
hd no
partition usb block 2M
partition hdd block
