# A receiver whose front end speaks Spanish.
boxtype tolbox4k
model Tolvane TB-4K UHD [4001]
image 7.1 004
hd no
partition hdd block
partition usb block
settings config.osd.language=es_ES
