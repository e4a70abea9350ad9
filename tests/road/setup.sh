# Run inside the road's box before its first boot: the user's personal files, some with names a
# shell would take for commands, the user list naming them, an oddly named zip on the stick, and
# a snapshot of every file the backup options are to carry over.
set -eu
p=/home/root/personal
mkdir -p "$p/a;touch /media/hdd" "$p/\$(touch /media/hdd" "$p/\`touch /media/hdd"
printf 'two words\n' >"$p/two words.txt"
printf 'quoted\n' >"$p/it's \"quoted\".txt"
printf 'semicolon\n' >"$p/a;touch /media/hdd/owned-semi"
printf 'substitution\n' >"$p/\$(touch /media/hdd/owned-sub)"
printf 'backticks\n' >"$p/\`touch /media/hdd/owned-tick\`"
printf 'Recordings to keep\n' >"$p/notes.txt"
chmod 600 "$p/notes.txt"
chmod 751 "$p/two words.txt"
{
  echo /etc/tuxbox/config/tolcam.conf
  echo "$p/notes.txt"
  echo "  $p/two words.txt  "
  echo "$p/it's \"quoted\".txt"
  echo "$p/a;touch /media/hdd/owned-semi"
  echo "$p/\$(touch /media/hdd/owned-sub)"
  echo "$p/\`touch /media/hdd/owned-tick\`"
} >/etc/TolvaneGraviks.xml
# An older zip whose name holds a line break and commands; the wizard lists it, never runs it.
zip="/media/usb/tolvane-7.0.001-tolbox4k;cd media;touch owned-zip;\$(cd media;touch owned-sub)
_usb.zip"
printf 'not an image\n' >"$zip"
touch -d 2020-01-01 "$zip"
sh "$(dirname "$0")/snapshot.sh" >/media/hdd/snapshot-before
