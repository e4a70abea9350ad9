# The new image a user downloads for the TB-4K: 7.3.001 with its own plugin tolepg, without the
# plugins the user had installed on the old image (the feed still offers them), and with its own
# default settings.
boxtype tolbox4k
model Tolvane TB-4K UHD [4001]
image 7.3 001
hd yes
ofgwrite yes
network reports-after 1500
file /etc/enigma2/lamedb <<END
eDVB services /4/
transponders
end
services
end
END
package enigma2-plugin-extensions-tolepg 3.0-r2 installed
file /etc/tolvaneP <<END
virtual/mipsel-oe-linux-gcc virtual/mipsel-oe-linux-compilerlibs virtual/libc enigma2-plugin-extensions-tolepg enigma2-plugin-systemplugins-devicemanager
END
package enigma2-plugin-extensions-tolweather 1.2 feed
package enigma2-plugin-extensions-mediabox 0.9 feed
