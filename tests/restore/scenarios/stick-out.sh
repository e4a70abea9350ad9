#!/bin/sh
# Inside a receiver box whose stick has its write protection on (profiles/stuck.profile): leaves
# an old image's backup archive and the update wizard's log on the hard disk and runs the front
# end with a scenario that waits at the warning until the stick is taken out. Nothing inside the
# box can change the stick: the test outside takes it away.
#   stick-out.sh SCENARIO [USB]   USB: where the log says the stick was (default /media/usb/)
set -u
backup=/media/hdd/backup
mkdir -p /tmp/old/etc/enigma2 "$backup"
printf 'config.misc.firstrun=false\nconfig.osd.language=de_DE\n' >/tmp/old/etc/enigma2/settings
printf 'enigma2-plugin-extensions-tolepg\n' >/tmp/old/etc/plugins
(cd /tmp/old && tar -czf "$backup/tolvanebackup_tolbox4k.tar.gz" etc) || exit 1
printf '\n-> USB[%s]\n-> PATH[tolbox/tb4k]\n-> WAIT FOR REBOOT' "${2:-/media/usb/}" \
  >"$backup/tolvanegraviks.log"
enigma2 --scenario "$1" --dump /tmp/dump --log /tmp/e2.log
echo "front end status $?"
