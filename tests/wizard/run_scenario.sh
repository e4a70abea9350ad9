#!/bin/sh
# Runs one scenario of the update wizard in a fresh receiver box:
#   run_scenario.sh BOX PROFILE SCENARIO-FOLDER NAME WORK-FOLDER
# makes the box from PROFILE, runs NAME.setup inside it when there is one, boots the front end
# with NAME.scn (one boot; a reboot ends it with status 42), compares the status with NAME.status
# (default 0), and runs NAME.check inside the box to check the files the wizard left.
set -eu
box=$1 profile=$2 folder=$3 name=$4 work=$5
root="$work/$name.box"
"$box" make "$profile" "$root"
if [ -f "$folder/$name.setup" ]; then
  "$box" run "$root" -- sh -eu "$folder/$name.setup"
fi
status=0
"$box" boot "$root" --max-boots 1 -- --scenario "$folder/$name.scn" \
  --dump /home/root/scenario.dump --clock virtual || status=$?
expected=0
if [ -f "$folder/$name.status" ]; then expected=$(cat "$folder/$name.status"); fi
if [ "$status" != "$expected" ]; then
  echo "$name: the front end ended with status $status, expected $expected; last screen:"
  "$box" run "$root" -- sh -c 'tail -n 40 /home/root/scenario.dump' || true
  exit 1
fi
if [ -f "$folder/$name.check" ]; then
  "$box" run "$root" -- sh -eu "$folder/$name.check"
fi
echo "$name: ok"
