# A receiver for the distribution stand-ins: a full-HD tolbox4k with a hard disk, a network mount
# without a block device, one extra plugin installed and a feed with more, two of them faulty.
boxtype tolbox4k
model Tolvane TB-4K UHD [4001]
image 7.1 004
hd yes
partition hdd block
partition net none
package enigma2-plugin-extensions-epgimport 1.0 installed
package enigma2-plugin-extensions-weather 2.0 feed
package enigma2-plugin-extensions-broken 1.0 feed
package enigma2-plugin-extensions-stuck 1.0 feed
package kernel-module-dvb-extra 1.0 feed /lib/modules/dvb-extra.ko
fault install enigma2-plugin-extensions-broken fail
fault install enigma2-plugin-extensions-stuck hang
