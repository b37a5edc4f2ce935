#!/usr/bin/env bash
# Builds the game for the browser into build/web/site: index.html, index.js, index.wasm,
# index.data and the favicon, ready to be served as static files (make web-serve). The browser's
# SDL is built first, once (scripts/web-deps.sh). Every source of the game is compiled here, so
# this is also the check that the code stays portable.
#   scripts/web-build.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
jobs="${1:-$(nproc)}"
if ! command -v em++ >/dev/null; then
  echo "crumbleway: em++ not found (Debian package emscripten; scripts/setup.sh web installs it)" >&2
  exit 1
fi
JOBS="$jobs" scripts/web-deps.sh
cmake --preset web >build/web-configure.log 2>&1 || { cat build/web-configure.log >&2; exit 1; }
cmake --build --preset web -j "$jobs"
site=build/web/site
echo "web: the page is in $site:"
for file in "$site"/*; do
  printf '  %-12s %9d bytes, %9d gzipped\n' "$(basename "$file")" "$(stat -c %s "$file")" "$(gzip -9c "$file" | wc -c)"
done
