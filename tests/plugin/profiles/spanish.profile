# The receiver of settled.profile with a Spanish front end.
boxtype tolbox4k
model Tolvane TB-4K UHD [4001]
image 7.1 004
hd yes
partition hdd block
settings config.misc.firstrun=false
settings config.osd.language=es_ES
