#!/usr/bin/env bash
# The browser test: builds the page (scripts/web-build.sh), then plays it in headless Chromium at
# a phone's viewport with touch (tests/web/play.mjs). Chromium is Debian's (scripts/setup.sh web);
# playwright-core comes from npm into build/web-test, without a browser of its own.
#   scripts/web-test.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
jobs="${1:-$(nproc)}"
# The newest release that runs on Debian 12's Node.js 18; the tarball is checked against the
# digest npm published for it before anything of it runs.
playwright=1.61.1
integrity=sha512-h7Qlt6m4REp25qvIdvbDtVmD4LqVXfpRxhORv9L0jzETM05p4fuPJ3dKyuSXQxDSbXnmS79HAgi9589lGSpLkg==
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
  mkdir -p "$tools/pack"
  rm -f "$tools"/pack/*.tgz
  if ! npm pack --pack-destination "$tools/pack" --cache "$tools/npm-cache" --loglevel=error \
      "playwright-core@$playwright" >"$tools/npm.log" 2>&1; then
    cat "$tools/npm.log" >&2
    echo "crumbleway: web test: cannot fetch playwright-core $playwright from npm ($tools/npm.log)" >&2
    exit 1
  fi
  tarball="$tools/pack/playwright-core-$playwright.tgz"
  got=$(node -e 'const c = require("crypto"), f = require("fs");
    process.stdout.write("sha512-" + c.createHash("sha512").update(f.readFileSync(process.argv[1])).digest("base64"));' "$tarball")
  if [ "$got" != "$integrity" ]; then
    echo "crumbleway: web test: $tarball is not the published playwright-core $playwright (its digest is $got)" >&2
    exit 1
  fi
  if ! npm install --prefix "$tools" --cache "$tools/npm-cache" --no-save --no-package-lock --no-audit --no-fund \
      --ignore-scripts --loglevel=error "$PWD/$tarball" >>"$tools/npm.log" 2>&1; then
    cat "$tools/npm.log" >&2
    echo "crumbleway: web test: cannot install $tarball ($tools/npm.log)" >&2
    exit 1
  fi
fi
node tests/web/play.mjs build/web/site "$tools" "$tools/shots"
echo "web test: built in $((built - started)) s, played in $((SECONDS - built)) s; screenshots in $tools/shots"
