# Compiles the browser's SDL2, SDL2_image, SDL2_mixer, SDL2_ttf and FreeType straight from their
# unpacked sources, all in one parallel run: their own CMake files spend minutes probing the
# compiler (SDL's alone asks it some 300 questions) for answers its emscripten configuration header
# already holds. Called by scripts/web-deps.sh with SRC (the unpacked sources), OUT (objects) and
# PREFIX (where libraries and headers go).
SRC ?= build/web-deps/src
OUT ?= build/web-deps/obj
PREFIX ?= build/web-deps/prefix
EMCC ?= emcc
EMAR ?= emar

sdl := $(firstword $(wildcard $(SRC)/SDL2-2*))
image := $(firstword $(wildcard $(SRC)/SDL2_image-*))
mixer := $(firstword $(wildcard $(SRC)/SDL2_mixer-*))
ttf := $(firstword $(wildcard $(SRC)/SDL2_ttf-*))
freetype := $(firstword $(wildcard $(SRC)/freetype-*))

BASE_FLAGS := -Os -DNDEBUG -w

# SDL: the parts the game uses, each with the browser's own driver.
sdl_dirs := . atomic audio audio/dummy audio/emscripten cpuinfo dynapi events file filesystem/emscripten \
  haptic haptic/dummy hidapi joystick joystick/dummy libm loadso/dummy locale locale/emscripten misc \
  misc/emscripten power render render/opengles2 render/software sensor sensor/dummy stdlib thread \
  thread/generic timer timer/unix video video/emscripten video/yuv2rgb
sdl_sources := $(foreach dir,$(sdl_dirs),$(wildcard $(sdl)/src/$(dir)/*.c))
sdl_flags := $(BASE_FLAGS) -I$(sdl)/include -idirafter $(sdl)/src/video/khronos

# SDL_image: PNG through stb_image and SVG; the other formats' files compile to nothing.
image_sources := $(filter-out %/IMG_WIC.c,$(wildcard $(image)/IMG*.c))
image_flags := $(BASE_FLAGS) -I$(sdl)/include -DLOAD_PNG -DLOAD_SVG -DUSE_STBIMAGE -DSDL_IMAGE_SAVE_PNG=1

# SDL_mixer: WAV and Ogg Vorbis (stb_vorbis) only.
mixer_sources := $(wildcard $(mixer)/src/*.c $(mixer)/src/codecs/*.c)
mixer_flags := $(BASE_FLAGS) -I$(sdl)/include -I$(mixer)/include -I$(mixer)/src -I$(mixer)/src/codecs \
  -DMUSIC_WAV -DMUSIC_OGG -DOGG_USE_STB

# SDL_ttf over FreeType, without HarfBuzz.
ttf_sources := $(ttf)/SDL_ttf.c
ttf_flags := $(BASE_FLAGS) -I$(sdl)/include -I$(freetype)/include

# FreeType: TrueType outlines, their hinting and the two rasterisers; ftmodule.h is cut to match.
freetype_sources := $(addprefix $(freetype)/src/,base/ftsystem.c base/ftinit.c base/ftdebug.c base/ftbase.c \
  base/ftbbox.c base/ftbitmap.c base/ftglyph.c base/ftstroke.c base/ftsynth.c base/ftmm.c \
  autofit/autofit.c truetype/truetype.c sfnt/sfnt.c smooth/smooth.c raster/raster.c psnames/psnames.c)
freetype_flags := $(BASE_FLAGS) -I$(freetype)/include -DFT2_BUILD_LIBRARY

object = $(patsubst $(SRC)/%.c,$(OUT)/%.o,$(1))
sdl_objects := $(call object,$(sdl_sources))
image_objects := $(call object,$(image_sources))
mixer_objects := $(call object,$(mixer_sources))
ttf_objects := $(call object,$(ttf_sources))
freetype_objects := $(call object,$(freetype_sources))

libraries := $(addprefix $(PREFIX)/lib/,libSDL2.a libSDL2_image.a libSDL2_mixer.a libSDL2_ttf.a libfreetype.a)

.PHONY: all headers
all: $(libraries) headers

define compile
$(2): $(OUT)/%.o: $(SRC)/%.c
	@mkdir -p $$(@D)
	@$(EMCC) $(3) -c $$< -o $$@
$(PREFIX)/lib/$(1): $(2)
	@mkdir -p $$(@D)
	@rm -f $$@
	@$(EMAR) rcs $$@ $$^
	@echo "web-deps: $(1): $$(words $$^) objects"
endef
$(eval $(call compile,libSDL2.a,$(sdl_objects),$(sdl_flags)))
$(eval $(call compile,libSDL2_image.a,$(image_objects),$(image_flags)))
$(eval $(call compile,libSDL2_mixer.a,$(mixer_objects),$(mixer_flags)))
$(eval $(call compile,libSDL2_ttf.a,$(ttf_objects),$(ttf_flags)))
$(eval $(call compile,libfreetype.a,$(freetype_objects),$(freetype_flags)))

# The game includes <SDL.h>, <SDL_image.h>... from one folder, as with Debian's -dev packages.
headers:
	@mkdir -p $(PREFIX)/include/SDL2
	@cp $(sdl)/include/*.h $(image)/SDL_image.h $(mixer)/include/SDL_mixer.h $(ttf)/SDL_ttf.h $(PREFIX)/include/SDL2/
	@cp -r $(freetype)/include $(PREFIX)/include/freetype2
