# A receiver whose only disk is neither a stick nor the hard disk: nowhere to put an image.
boxtype tolbox4k
model Tolvane TB-4K UHD [4001]
image 7.1 004
hd no
partition sdb1 block
