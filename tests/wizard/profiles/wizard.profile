# A TB-4K receiver with a hard disk and a USB stick, the online flashing tool and ofgwrite.
boxtype tolbox4k
model Tolvane TB-4K UHD [4001]
image 7.1 004
hd no
partition hdd block
partition usb block
ofgwrite yes
file /etc/enigma2/lamedb <<END
eDVB services /4/
END
file /etc/enigma2/bouquets.tv <<END
#NAME User - bouquets (TV)
END
settings config.osd.language=en_EN
