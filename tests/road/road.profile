# The old image as a user has set it up over the years: the demo receiver with a user skin, a
# plugin folder that came with the image, the image's own system plugin, and a user list that
# names personal files. The stick holds the new image's zip.
boxtype tolbox4k
model Tolvane TB-4K UHD [4001]
image 7.1 004
hd yes
ofgwrite yes
network reports-after 1500
partition hdd block
partition usb block 256M

settings config.misc.firstrun=false
settings config.usage.infobar_timeout=8
settings config.misc.epgcache_filename=/media/hdd/epg.dat
settings config.misc.tol_picon_path=/usr/share/enigma2/picon/
settings config.osd.language=es_ES
settings config.skin.primary_skin=TolSkin/skin.xml

file /etc/enigma2/lamedb <<END
eDVB services /4/
transponders
00c00000:0001:0001
	s 11778000:27500000:1:4:192:2:0
/
end
services
0001:00c00000:0001:0001:1:0
Canal Uno
p:Tolvane
end
END
file /etc/enigma2/bouquets.tv <<END
#NAME User - bouquets (TV)
#SERVICE 1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "userbouquet.favourites.tv" ORDER BY bouquet
END
file /etc/enigma2/userbouquet.favourites.tv <<END
#NAME Favoritos
#SERVICE 1:0:1:1:1:1:C00000:0:0:0:
END
picons /usr/share/enigma2/picon 30

exec /usr/bin/tolcam <<END
#!/bin/sh
echo "tolcam 1.4"
END
file /etc/.BinCamd <<END
tolcam
END
file /etc/tuxbox/config/tolcam.conf <<END
[reader]
label = internal
END

# A skin the user installed, and the image's own default skin (never carried over).
file /usr/share/enigma2/TolSkin/skin.xml <<END
<skin/>
END
file /usr/share/enigma2/TolSkin/skin.info <<END
Tolvane skin by a user
END
file /usr/share/enigma2/skin_default/skin.xml <<END
<skin name="old image default"/>
END
# Files of the old image's own plugins: the new image brings its own, these stay behind.
file /usr/lib/enigma2/python/Plugins/Extensions/tolepg/old-image-only.txt
file /usr/lib/enigma2/python/Plugins/SystemPlugins/DeviceManager/old-image-only.txt

package enigma2-plugin-extensions-tolweather 1.2 installed
package enigma2-plugin-extensions-tolepg 3.0-r2 installed
package enigma2-plugin-extensions-mediabox 0.9 installed
file /etc/tolvaneP <<END
virtual/libc enigma2-plugin-extensions-tolepg enigma2-plugin-systemplugins-devicemanager
END

# The user list and its odd file names are written by setup.sh.
stick-zip usb ../../box/profiles/demo-new.profile
