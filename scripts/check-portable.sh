#!/usr/bin/env bash
# Compiles the platform layer (everything but the SDL backend) with the browser toolchain, so
# nothing non-portable creeps in. Compile only: nothing is linked or run.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v em++ >/dev/null; then
  echo "check-portable: em++ not found (Debian package emscripten)" >&2
  exit 1
fi
include_dir=build/portable/include
mkdir -p "$include_dir"
ln -sfn /usr/include/nlohmann "$include_dir/nlohmann"
failed=0
count=0
for source in src/engine/*.cpp src/engine/backend/headless/*.cpp; do
  count=$((count + 1))
  if ! em++ -std=c++20 -fsyntax-only -Wall -Isrc -isystem "$include_dir" \
      -DCRUMBLEWAY_ASSET_DIR='"assets"' "$source"; then
    echo "check-portable: $source does not compile for the browser" >&2
    failed=1
  fi
done
if [ "$failed" -ne 0 ]; then exit 1; fi
echo "check-portable: $count engine sources compile with $(em++ --version | head -n 1)"
