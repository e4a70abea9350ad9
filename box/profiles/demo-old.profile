# The README's demo: a TB-4K on the old image 7.1.004, the way a user has set it up over the
# years, with a hard disk for the backup and a stick holding the new image's zip.
boxtype tolbox4k
model Tolvane TB-4K UHD [4001]
image 7.1 004
hd yes
ofgwrite yes
network reports-after 1500
partition hdd block
partition usb block 256M

# Non-default settings of the front end.
settings config.misc.firstrun=false
settings config.usage.infobar_timeout=8
settings config.misc.epgcache_filename=/media/hdd/epg.dat
settings config.misc.tol_picon_path=/usr/share/enigma2/picon/

# Channel lists.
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
0002:00c00000:0001:0001:1:0
Canal Dos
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
#SERVICE 1:0:1:2:1:1:C00000:0:0:0:
END
picons /usr/share/enigma2/picon 50

# A softcam and its marker.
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

# The user's own backup list (plain paths, one a line, whatever its name says), and the files it
# names.
file /etc/TolvaneGraviks.xml <<END
/home/root/notes.txt
/etc/tuxbox/config/tolcam.conf
END
file /home/root/notes.txt <<END
Recordings to keep: the final, the documentary.
END

# Plugins from the feed. "/etc/tolvaneP" is the image's own package list (names separated by
# blanks): tolepg came with the image, so it is never backed up; tolweather and mediabox the
# user installed.
package enigma2-plugin-extensions-tolweather 1.2 installed
package enigma2-plugin-extensions-tolepg 3.0-r2 installed
package enigma2-plugin-extensions-mediabox 0.9 installed
package enigma2-plugin-extensions-radiotol 2.1 feed
file /etc/tolvaneP <<END
virtual/mipsel-oe-linux-gcc virtual/mipsel-oe-linux-compilerlibs virtual/libc enigma2-plugin-extensions-tolepg enigma2-plugin-systemplugins-devicemanager
END

# The stick holds the new image as downloaded.
stick-zip usb demo-new.profile
