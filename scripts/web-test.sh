#!/usr/bin/env bash
# The browser test: builds the page (scripts/web-build.sh), then plays it in headless Chromium at
# a phone's viewport with touch (tests/web/play.mjs). Chromium is Debian's (scripts/setup.sh web);
# playwright-core comes from npm into build/web-test, without a browser of its own.
#   scripts/web-test.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
jobs="${1:-$(nproc)}"
playwright=1.64.1
tools=build/web-test
started=$SECONDS
for tool in node npm; do
  if ! command -v "$tool" >/dev/null; then
    echo "crumbleway: web test: $tool not found (scripts/setup.sh web installs it)" >&2
    exit 1
  fi
done
scripts/web-build.sh "$jobs" >build/web-build.log 2>&1 || {
  tail -n 40 build/web-build.log >&2
  echo "crumbleway: web test: the page does not build (build/web-build.log)" >&2
  exit 1
}
built=$SECONDS
installed=$(node -p "require('./$tools/node_modules/playwright-core/package.json').version" 2>/dev/null || true)
if [ "$installed" != "$playwright" ]; then
  mkdir -p "$tools"
  if ! npm install --prefix "$tools" --cache "$tools/npm-cache" --no-save --no-package-lock --no-audit --no-fund \
      --loglevel=error "playwright-core@$playwright" >"$tools/npm.log" 2>&1; then
    cat "$tools/npm.log" >&2
    echo "crumbleway: web test: cannot install playwright-core $playwright from npm ($tools/npm.log)" >&2
    exit 1
  fi
fi
node tests/web/play.mjs build/web/site "$tools" "$tools/shots"
echo "web test: built in $((built - started)) s, played in $((SECONDS - built)) s; screenshots in $tools/shots"
