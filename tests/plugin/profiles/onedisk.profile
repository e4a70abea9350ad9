# A full-HD receiver with one hard disk and the image's identity: the plugin's start-up and entry
# points.
boxtype tolbox4k
model Tolvane TB-4K UHD [4001]
image 7.1 004
hd yes
partition hdd block
