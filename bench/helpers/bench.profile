# A receiver with many mounts under "/media/"; the benchmark adds many plain folders beside them.
boxtype tolbox4k
model Tolvane TB-4K UHD [4001]
image 7.1 004
partition net1 none
partition net2 none
partition net3 none
partition net4 none
partition disk1 block
partition disk2 block
partition disk3 block
partition disk4 block
partition disk5 block
partition disk6 block
partition disk7 block
partition disk8 block
partition hdd block
partition usb block
