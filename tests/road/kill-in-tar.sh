# Run inside a box: starts the front end on SCENARIO, waits until the backup has renamed the
# previous archive and its tar has begun writing the new one (under its temporary name), then kills the front end and everything it
# started (its shell and the tar), by their process ids. Prints the killed programs' names.
set -u
archive=/media/hdd/backup/tolvanebackup_tolbox4k.tar.gz
/usr/bin/enigma2 --scenario "$1" --clock virtual >/dev/null 2>&1 &
frontend=$!
while kill -0 "$frontend" 2>/dev/null && ! { [ -f "$archive.old" ] && [ -s "$archive.part" ]; }; do
  :
done
pids=$frontend
todo=$frontend
while [ -n "$todo" ]; do
  next=
  for pid in $todo; do
    next="$next $(cat "/proc/$pid/task/$pid/children" 2>/dev/null)"
  done
  todo=$(echo $next)
  pids="$pids $todo"
done
for pid in $pids; do cat "/proc/$pid/comm"; done | sort
kill -9 $pids
wait "$frontend"
echo "front end status $?"
