#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   bash scripts/test.sh             the debug build
#   bash scripts/test.sh --sanitize  the same under the address and undefined-behaviour sanitizers
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
preset=default
[ "${1:-}" = --sanitize ] && preset=sanitize
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
