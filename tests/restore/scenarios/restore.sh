#!/bin/sh
# Inside a receiver box: leaves an old image's backup archive and the update wizard's log on the
# hard disk, runs the front end with a scenario, and checks what the restore left.
#   restore.sh first-start|text-key|install-fault SCENARIO
set -u
road=$1 scenario=$2
backup=/media/hdd/backup
fail() { echo "restore.sh: $*" >&2; exit 1; }

mkdir -p /tmp/old/etc/enigma2 "$backup"
printf 'config.misc.firstrun=false\nconfig.osd.language=de_DE\nconfig.misc.graviks_skin_default=true\n' \
  >/tmp/old/etc/enigma2/settings
if [ "$road" = install-fault ]; then
  # The feed fails this one (restore.profile); it is the last of the list.
  printf 'enigma2-plugin-extensions-tolweather\nenigma2-plugin-extensions-brokenfeed\n' >/tmp/old/etc/plugins
else
  printf 'enigma2-plugin-extensions-tolweather\nenigma2-plugin-extensions-tolepg\n' >/tmp/old/etc/plugins
fi
(cd /tmp/old && tar -czf "$backup/tolvanebackup_tolbox4k.tar.gz" etc) || fail "tar"
printf '\n-> USB[/media/usb/]\n-> PATH[tolbox/tb4k]\n-> WAIT FOR REBOOT' >"$backup/tolvanegraviks.log"
: >/media/usb/tolbox/tb4k/force
echo tolvaneforce >/media/usb/tolbox/tb4k/tolvaneforce
[ "$road" = text-key ] && sed -i 's/config.misc.firstrun=true/config.misc.firstrun=false/' /etc/enigma2/settings

enigma2 --scenario "$scenario" --dump /tmp/dump --log /tmp/e2.log
status=$?

case $road in
first-start)
  [ $status -eq 43 ] || { tail -40 /tmp/dump; fail "front end ended with $status, not the forced reboot"; }
  grep -q '^config.misc.firstrun=true$' /etc/enigma2/settings || fail "firstrun not enabled"
  grep -q '^# config.misc.graviks_skin_default=true$' /etc/enigma2/settings || fail "plugin key"
  grep -q '^config.osd.language=' /etc/enigma2/settings || fail "language line"
  [ -e "$backup/tolvanebackup_tolbox4k.done.tar.gz" ] || fail "archive not renamed"
  [ -e /usr/lib/enigma2/python/Plugins/Extensions/tolweather/plugin.py ] || fail "not installed"
  [ -e /media/usb/tolbox/tb4k/noforce ] && [ ! -e /media/usb/tolbox/tb4k/tolvaneforce ] \
    || fail "markers not reset"
  for entry in '->Restored[' '->NET RESTART OK' ' Installing enigma2-plugin-extensions-tolweather' \
      '->WIZARD ENABLED' '->SETTINGS file UPDATED' '-> USB PATH[/media/usb/tolbox/tb4k]' \
      ' **** END - REBOOT ****'; do
    grep -qF -- "$entry" "$backup/tolvanegraviks.log" || fail "log lacks $entry"
  done
  cmp -s "$backup/tolvanegraviks.log" "$backup/tolvanegraviks.log.bk" || fail "log copy"
  ;;
install-fault)
  [ $status -eq 43 ] || { tail -40 /tmp/dump; fail "front end ended with $status, not the forced reboot"; }
  grep -qF -- ' ERROR Installing enigma2-plugin-extensions-brokenfeed' "$backup/tolvanegraviks.log" \
    || fail "log lacks the failed install"
  # A drawn frame that holds both texts in its rows: neither is drawn over by the other.
  framed() {
    awk -v a="$1" -v b="$2" '
      /^--- frame / { if (x && y) found = 1; x = y = 0; next }
      index($0, a) { x = 1 }
      index($0, b) { y = 1 }
      END { if (x && y) found = 1; exit !found }' /tmp/dump
  }
  error='ERROR installing extensions-brokenfeed'
  framed 'Completed. Sytem will be restarted....' "$error" || fail "no frame with the completion text and the error"
  framed 'You want to run the installation wizards?' "$error" || fail "no frame with the closing question and the error"
  ;;
text-key)
  [ $status -eq 0 ] || { tail -40 /tmp/dump; fail "scenario ended with $status"; }
  [ -e "$backup/tolvanebackup_tolbox4k.cancel.tar.gz" ] || fail "archive not renamed to cancel"
  grep -q '^config.osd.language=de_DE$' /etc/enigma2/settings && fail "restored in spite of the decline"
  grep -qF -- '->USER CANCELED' "$backup/tolvanegraviks.log.bk" || fail "log copy"
  ;;
esac
exit 0
