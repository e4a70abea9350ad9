# A receiver with a user's worth of settings: channel lists, picons, a softcam, settings.
boxtype tolbox4k
model Tolvane TB-4K UHD [4001]
image 7.1 004
hd no
partition hdd block
partition usb block
picons /usr/share/enigma2/picon 5000
file /etc/enigma2/lamedb from ../../tests/wizard/profiles/wizard.profile
file /etc/enigma2/bouquets.tv <<END
#NAME User - bouquets (TV)
END
exec /usr/bin/oscam <<END
#!/bin/sh
END
file /etc/.BinCamd <<END
oscam
END
settings config.osd.language=en_EN
settings config.misc.firstrun=false
