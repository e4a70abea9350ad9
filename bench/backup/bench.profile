# A receiver at full size for the backup's path list: 20,000 picons; the benchmark adds 200
# plugin folders, 2,000 installed packages and the image's own package list.
boxtype tolbox4k
model Tolvane TB-4K UHD [4001]
image 7.1 004
partition hdd block
picons /usr/share/enigma2/picon 20000
file /etc/TolvaneGraviks.xml <<END
/etc/enigma2/settings
END
