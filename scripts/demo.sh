#!/usr/bin/env bash
# The demo: a TB-4K receiver on the old image 7.1.004 with its channel lists, picons, softcam,
# settings and plugins, a hard disk and a stick holding the new image's zip, booted in this
# terminal with the real clock. Walk the road: the update wizard backs up and hands the new image
# to the stick, the receiver reboots and flashes it, the first start restores.
#   bash scripts/demo.sh            a fresh demo box (under build/demo-box)
#   bash scripts/demo.sh --keep     boot the demo box as the last run left it
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
box=build/box/box
demo=build/demo-box
if [ "${1:-}" != --keep ] || [ ! -f "$demo/box.conf" ]; then
  "$box" make box/profiles/demo-old.profile "$demo"
fi
exec "$box" boot "$demo" -- --clock real
