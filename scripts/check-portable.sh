#!/usr/bin/env bash
# Every source of the game compiles (and links) with the browser's toolchain: the browser build
# itself is the check, so nothing non-portable creeps in.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
scripts/web-build.sh "${JOBS:-$(nproc)}" >build/check-portable.log 2>&1 || {
  tail -n 40 build/check-portable.log >&2
  echo "check-portable: the game does not build for the browser (build/check-portable.log)" >&2
  exit 1
}
count=$(grep -c "\"file\": \"$PWD/src/" build/web/compile_commands.json)  # the game's own, not the build's helpers
echo "check-portable: $count sources compile with $(em++ --version | sed -n 1p)"
