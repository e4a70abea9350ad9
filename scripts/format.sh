#!/usr/bin/env bash
# clang-format over every C++ file git tracks.
#   bash scripts/format.sh          rewrites them in place
#   bash scripts/format.sh --check  lists the files that need it and fails, changing nothing
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --check ]; then
  bad=$(clang-format --dry-run "${files[@]}" 2>&1 | grep -oE '^[^:]+\.(cpp|h)' | sort -u || true)
  if [ -n "$bad" ]; then
    echo "Not clang-formatted (run: bash scripts/format.sh):"
    echo "$bad"
    exit 1
  fi
else
  clang-format -i "${files[@]}"
fi
