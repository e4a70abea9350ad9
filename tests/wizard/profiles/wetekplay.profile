# The backup-only box type.
boxtype wetekplay
model Tolvane Play [3003]
image 7.1 004
hd no
partition hdd block
partition usb block
