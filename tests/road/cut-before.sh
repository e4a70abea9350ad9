# Run inside a box: starts the front end on SCENARIO (with ENIGMA2-ARGS) under strace, which kills
# it (SIGKILL) as it enters the first rename naming PATH, so that the rename is never carried out:
# the receiver switched off just before it. Prints the held call and the front end's status.
#   cut-before.sh PATH SCENARIO [ENIGMA2-ARGS...]
set -u
path=$1 scenario=$2
shift 2
# The leak checker of a sanitizer build traces its own process at exit, which a traced process
# cannot: the programs started here run without it.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
strace -f -qq -e signal=none -o /tmp/cut.trace -P "$path" -e trace=rename,renameat,renameat2 \
  -e inject=rename,renameat,renameat2:signal=SIGKILL:when=1 \
  /usr/bin/enigma2 --scenario "$scenario" --clock virtual "$@" >/dev/null 2>&1
status=$?
grep ' = ?$' /tmp/cut.trace
echo "front end status $status"
