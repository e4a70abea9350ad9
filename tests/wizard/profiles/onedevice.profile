# The hard disk alone.
boxtype tolbox4k
model Tolvane TB-4K UHD [4001]
image 7.1 004
hd no
partition hdd block
