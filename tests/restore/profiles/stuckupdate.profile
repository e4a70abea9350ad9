# The first start of the new image 7.3.001 on a TB-4K whose USB stick has its write protection on,
# armed by "force.update" alone: "noforce" stands beside it, and nothing there can be changed.
boxtype tolbox4k
model Tolvane TB-4K UHD [4001]
image 7.3 001
hd no
partition hdd block
partition usb block ro
network reports-after 1500
dir /media/hdd/backup
file /media/usb/tolbox/tb4k/force.update
file /media/usb/tolbox/tb4k/noforce
package enigma2-plugin-extensions-tolepg 3.0 installed
settings config.misc.firstrun=true
