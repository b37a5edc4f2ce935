#!/usr/bin/env bash
# Builds SDL2, SDL2_image, SDL2_mixer, SDL2_ttf and FreeType for the browser from Debian's own
# source packages, into build/web-deps/prefix (static libraries and headers). emscripten's own
# SDL ports would be downloaded, which cannot happen here, so the sources come from the same
# archive as every other package. Only what the game uses is built: SDL's video, audio, events
# and timers; PNG and SVG images; WAV and Ogg sound; FreeType without HarfBuzz.
# Done once: a later run with the same scripts finds the stamp and returns at once.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD/build/web-deps
prefix=$root/prefix
stamp=$prefix/built-by
# The stamp holds the digest of the scripts, so changing how the libraries are built builds them again.
digest=$(cat scripts/web-deps.sh scripts/web-deps.mk | sha256sum | cut -d' ' -f1)
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$digest" ]; then exit 0; fi

for tool in emcc emar apt-get tar make; do
  if ! command -v "$tool" >/dev/null; then
    echo "crumbleway: web-deps: $tool not found (scripts/setup.sh web installs it)" >&2
    exit 1
  fi
done
jobs=${JOBS:-$(nproc)}
rm -rf "$root"
mkdir -p "$root/src" "$root/logs" "$prefix"

# A private apt state whose source entries mirror the machine's configured binary ones, so the
# machine's own package lists and settings are left alone.
apt_state=$root/apt
mkdir -p "$apt_state/lists/partial" "$apt_state/cache/archives/partial" "$apt_state/sources.list.d"
shopt -s nullglob
for file in /etc/apt/sources.list.d/*.sources; do
  sed 's/^Types:.*/Types: deb-src/' "$file" >"$apt_state/sources.list.d/$(basename "$file")"
done
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$file" ] || continue
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" >"$apt_state/sources.list.d/$(basename "$file")"
done
shopt -u nullglob
apt_options=(-q -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_state/sources.list.d"
  -o "Dir::State::Lists=$apt_state/lists" -o "Dir::Cache=$apt_state/cache" -o Dir::Cache::pkgcache=
  -o Dir::Cache::srcpkgcache= -o APT::Sandbox::User="$(id -un)")
if ! apt-get "${apt_options[@]}" update >"$root/logs/apt.log" 2>&1; then
  echo "crumbleway: web-deps: cannot read the source package lists (see $root/logs/apt.log)" >&2
  exit 1
fi
packages=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype)
if ! (cd "$root/src" && apt-get "${apt_options[@]}" source --download-only "${packages[@]}") >>"$root/logs/apt.log" 2>&1; then
  echo "crumbleway: web-deps: cannot fetch the sources of ${packages[*]} (see $root/logs/apt.log)" >&2
  exit 1
fi
# The upstream tarballs are enough: Debian's patches are about packaging for Linux.
for tarball in "$root"/src/*.orig.tar.*; do
  case $tarball in *.asc | *-ft2demos* | *-ft2docs*) continue ;; esac
  tar -xf "$tarball" -C "$root/src"
done
source_of() { find "$root/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

# SDL's emscripten configuration, less the parts the game does not use.
sdl=$(source_of SDL2)
cat >"$sdl/include/SDL_config.h" <<'HEADER'
#ifndef SDL_config_h_
#define SDL_config_h_
#include "SDL_platform.h"
#include "SDL_config_emscripten.h"
#undef SDL_JOYSTICK_EMSCRIPTEN
#define SDL_JOYSTICK_DISABLED 1
#undef SDL_SENSOR_DUMMY
#define SDL_SENSOR_DISABLED 1
#undef SDL_LOADSO_DLOPEN
#define SDL_LOADSO_DISABLED 1
#undef SDL_POWER_EMSCRIPTEN
#define SDL_POWER_DISABLED 1
#undef SDL_AUDIO_DRIVER_DISK
#endif
HEADER
# FreeType with the modules a TrueType font needs, and none of the compressed-font readers.
freetype=$(source_of freetype)
cat >"$freetype/include/freetype/config/ftmodule.h" <<'HEADER'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
HEADER
sed -i -e 's|^#define FT_CONFIG_OPTION_USE_LZW|/* & */|' -e 's|^#define FT_CONFIG_OPTION_USE_ZLIB|/* & */|' \
  -e 's|^#define FT_CONFIG_OPTION_SVG|/* & */|' "$freetype/include/freetype/config/ftoption.h"

if ! make -f scripts/web-deps.mk -j "$jobs" SRC="$root/src" OUT="$root/obj" PREFIX="$prefix" >"$root/logs/make.log" 2>&1; then
  tail -n 30 "$root/logs/make.log" >&2
  echo "crumbleway: web-deps: the libraries did not build (see $root/logs/make.log)" >&2
  exit 1
fi
cat "$root/logs/make.log"
echo "$digest" >"$stamp"
