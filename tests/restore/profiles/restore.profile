# The first start of the new image 7.3.001 on a TB-4K: a hard disk with the backup folder, a USB
# stick with the image folder, and a feed with the old image's plugins (one that fails, two that
# hang until they are stopped).
boxtype tolbox4k
model Tolvane TB-4K UHD [4001]
image 7.3 001
hd no
partition hdd block
partition usb block
network reports-after 1500
dir /media/hdd/backup
dir /media/usb/tolbox/tb4k
package enigma2-plugin-extensions-tolepg 3.0 installed
package enigma2-plugin-extensions-tolweather 1.2 feed
package enigma2-plugin-extensions-mediabox 0.9 feed
package enigma2-plugin-extensions-brokenfeed 1.0 feed
package enigma2-plugin-extensions-stuck 1.0 feed
package enigma2-plugin-extensions-stucktoo 1.0 feed
fault install enigma2-plugin-extensions-brokenfeed fail
fault install enigma2-plugin-extensions-stuck hang
fault install enigma2-plugin-extensions-stucktoo hang
settings config.misc.firstrun=true
