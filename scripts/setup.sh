#!/usr/bin/env bash
# Installs what the game needs from Debian's archive, by package name, without the packages they
# merely recommend (those brought Qt's and GTK's desktops along: gigabytes no check uses).
# Idempotent: installs only what is missing, and refreshes the package lists when they are empty
# or a package cannot be found.
#   scripts/setup.sh          what building and playing needs
#   scripts/setup.sh bench    also the benchmark library
#   scripts/setup.sh test     also the test libraries and the tools the tests use
#   scripts/setup.sh web      what building the game for the browser needs (web-test: and testing it)
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev fonts-comfortaa fontconfig
)
# The browser build: emscripten (which brings node), the tools that fetch and unpack SDL's sources
# from the archive, and the Ogg encoder for the page's sounds; for its test, Debian's Chromium, and
# npm for the library that drives it where the node at hand has none.
web=(emscripten tar xz-utils vorbis-tools)
web_test=("${web[@]}" chromium)
if ! command -v npm >/dev/null; then web_test+=(npm); fi
case "${1:-}" in
  "") ;;
  bench) packages+=(libbenchmark-dev) ;;
  web) packages+=("${web[@]}") ;;
  web-test) packages+=("${web_test[@]}") ;;
  test)
    # The test libraries (the debug build compiles the benchmarks too, so they keep building);
    # clang and its fuzzer runtime for the fuzzers, the level editor's tools for checking the
    # shipped levels, the Ogg encoder that tools/make_sounds.py writes the music with, matplotlib
    # for the plot of the bot's report, and the browser build and its test.
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev
               clang-14 libclang-rt-14-dev tiled python3-matplotlib "${web_test[@]}") ;;
  *) echo "setup: unknown set \"$1\" (none, bench, test, web or web-test)" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then
    sudo="sudo"
  else
    echo "setup: these packages are missing and I am not root (and there is no sudo): ${missing[*]}" >&2
    exit 1
  fi
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Another apt (an unattended upgrade, a second setup) may hold the package locks: wait for it.
lock_wait=(-o DPkg::Lock::Timeout=900)
lists_present() { compgen -G "/var/lib/apt/lists/*_Packages" >/dev/null; }
# apt-get update takes the lists lock, which the timeout above does not cover, so it is retried.
update_lists() {
  local attempt errors
  exec 3>&1
  for attempt in $(seq 1 180); do
    if errors=$($sudo apt-get "${lock_wait[@]}" update -q 2>&1 1>&3); then
      return 0
    fi
    if ! grep -q "Could not get lock" <<<"$errors"; then
      echo "$errors" >&2
      return 1
    fi
    if [ "$attempt" -eq 1 ]; then echo "setup: waiting for another apt to release the package lists"; fi
    sleep 5
  done
  echo "$errors" >&2
  return 1
}
install=($sudo apt-get "${lock_wait[@]}" install -y -q --no-install-recommends "${missing[@]}")
if ! lists_present || ! "${install[@]}"; then
  update_lists
  "${install[@]}"
fi
