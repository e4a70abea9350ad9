# Prints the checksum and mode of every file that the road's backup options carry over, sorted,
# so that two snapshots compare line by line.
set -eu
cd /
find etc/enigma2/lamedb etc/enigma2/bouquets.tv etc/enigma2/userbouquet.favourites.tv \
  usr/share/enigma2/picon usr/bin/tolcam etc/tuxbox/config home/root/personal \
  etc/TolvaneGraviks.xml usr/share/enigma2/TolSkin \
  usr/lib/enigma2/python/Plugins/Extensions/tolweather \
  usr/lib/enigma2/python/Plugins/Extensions/mediabox \
  -type f -exec sha256sum {} + -exec stat -c '%a %n' {} + | LC_ALL=C sort
