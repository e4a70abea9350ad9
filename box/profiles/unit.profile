# A small receiver for the plugin's unit tests: a hard disk with a block device, a USB stick
# of 64 MB that fills up for real, and the image's identity.
boxtype tolbox4k
model Tolvane TB-4K UHD [4001]
image 7.1 004
hd yes
partition hdd block
partition usb block 64M
settings config.misc.firstrun=false
file /etc/enigma2/lamedb <<END
eDVB services /4/
end
END
file /etc/enigma2/bouquets.tv <<END
#NAME User - bouquets (TV)
END
package enigma2-plugin-extensions-foo 1.0 installed
package enigma2-plugin-extensions-bar 2.0-r1 feed
