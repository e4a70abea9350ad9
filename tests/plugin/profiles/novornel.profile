# A receiver whose image lacks the distribution's menu plugin.
boxtype tolbox4k
model Tolvane TB-4K UHD [4001]
image 7.1 004
hd yes
partition hdd block
settings config.misc.firstrun=false
leave-out Plugins/Extensions/Vornel
