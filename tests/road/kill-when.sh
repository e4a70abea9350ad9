# Run inside a box: starts the front end on SCENARIO (with ENIGMA2-ARGS), waits until the shell
# test CONDITION holds, then kills the front end and everything it started, by their process ids,
# as a receiver switched off at that moment. Prints the killed programs' names and the front end's
# status.
#   kill-when.sh SCENARIO CONDITION [ENIGMA2-ARGS...]
set -u
scenario=$1 condition=$2
shift 2
/usr/bin/enigma2 --scenario "$scenario" --clock virtual "$@" >/dev/null 2>&1 &
frontend=$!
while kill -0 "$frontend" 2>/dev/null && ! eval "$condition"; do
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
# All stopped first, then killed: killed one by one, a gzip whose tar is already gone would see
# the end of its input and finish the stream, which a switched-off receiver never does.
kill -STOP $pids
kill -9 $pids
wait "$frontend"
echo "front end status $?"
