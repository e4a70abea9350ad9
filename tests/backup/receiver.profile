# A receiver with a hard disk, a few installed packages and one USB tuner driver.
boxtype tolbox4k
model Tolvane TB-4K UHD [4001]
image 7.1 004
partition hdd block
package enigma2-plugin-extensions-foo 2.0-r1 installed
package enigma2-plugin-drivers-dvb-usb-turbo 1.0 installed /usr/lib/drivers-turbo.txt
package rclone 1.50 installed /usr/share/rclone.txt
package busybox-extra 1.31 installed /usr/share/busybox-extra.txt
