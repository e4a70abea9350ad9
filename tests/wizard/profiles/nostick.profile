# A receiver whose only disk is neither a stick nor the hard disk, without the online flashing
# tool: the user flashes by hand.
boxtype tolbox4k
model Tolvane TB-4K UHD [4001]
image 7.1 004
hd no
partition sdb1 block
leave-out Plugins/SystemPlugins/SoftwareManager/Flash_online.so
