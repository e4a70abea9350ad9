# Run inside a box: starts the front end on SCENARIO (with ENIGMA2-ARGS) under strace, which writes
# to TRACE each program start and end, file open (so a file's creation), write, rename and flush
# of the front end and of everything it starts, one call a line ("PID TIME CALL"), file
# descriptors with their paths. Exits with the front end's status.
#   traced.sh TRACE SCENARIO [ENIGMA2-ARGS...]
set -u
trace=$1 scenario=$2
shift 2
# The leak checker of a sanitizer build traces its own process at exit, which a traced process
# cannot: the programs started here run without it.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
exec strace -f -q -tt -y -s 4096 -e signal=none -o "$trace" \
  -e trace=execve,open,openat,creat,write,rename,renameat,renameat2,fsync,fdatasync,sync,syncfs \
  /usr/bin/enigma2 --scenario "$scenario" --clock virtual "$@" >/dev/null 2>&1
