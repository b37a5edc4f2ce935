# The browser build, configured with emscripten's toolchain (the `web` preset, or `make web`).
# SDL and its companions come from scripts/web-deps.sh; the page is written into site/ of the
# build folder: index.html, index.js, index.wasm, index.data (the assets and the font) and the
# favicon, all static files.

set(CRUMBLEWAY_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
  "SDL2, SDL2_image, SDL2_mixer, SDL2_ttf and FreeType built for the browser")
if(NOT EXISTS "${CRUMBLEWAY_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "crumbleway: ${CRUMBLEWAY_WEB_DEPS}: no SDL for the browser there (scripts/web-deps.sh builds it)")
endif()

# Paths in the page's own file system, where index.data unpacks.
set(CRUMBLEWAY_ASSET_DIR "/assets")
set(CRUMBLEWAY_WEB_FONT "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf")  # where the font finder looks first

# The coroutine header of this libc++ is the experimental one, on purpose (see engine/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The page ships its sound effects as Ogg Vorbis (web/Stage.cmake encodes them).
find_program(CRUMBLEWAY_OGGENC oggenc)
if(NOT CRUMBLEWAY_OGGENC)
  message(FATAL_ERROR "crumbleway: oggenc not found (Debian package vorbis-tools)")
endif()
add_compile_definitions(CRUMBLEWAY_EFFECT_FILE_TYPE=".ogg")

# Without exceptions the page aborts at the first one the game catches.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# nlohmann/json on its own: the packaged CMake target adds -isystem /usr/include, which lets the
# host's C library headers in ahead of the browser's.
find_path(CRUMBLEWAY_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT CRUMBLEWAY_JSON_INCLUDE)
  message(FATAL_ERROR "crumbleway: /usr/include/nlohmann/json.hpp not found (Debian package nlohmann-json3-dev)")
endif()
set(CRUMBLEWAY_JSON_ONLY "${CMAKE_BINARY_DIR}/json-include")
file(MAKE_DIRECTORY "${CRUMBLEWAY_JSON_ONLY}")
file(CREATE_LINK "${CRUMBLEWAY_JSON_INCLUDE}/nlohmann" "${CRUMBLEWAY_JSON_ONLY}/nlohmann" SYMBOLIC)
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE "${CRUMBLEWAY_JSON_ONLY}")
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

function(crumbleway_web_program)
  set(deps "${CRUMBLEWAY_WEB_DEPS}")
  add_library(sdl_web INTERFACE)
  target_include_directories(sdl_web SYSTEM INTERFACE "${deps}/include/SDL2")
  # Linked by path: emscripten's own SDL ports would be downloaded.
  target_link_libraries(sdl_web INTERFACE "${deps}/lib/libSDL2_image.a" "${deps}/lib/libSDL2_mixer.a"
    "${deps}/lib/libSDL2_ttf.a" "${deps}/lib/libfreetype.a" "${deps}/lib/libSDL2.a")
  target_compile_options(sdl_web INTERFACE -sUSE_SDL=0)
  target_link_options(sdl_web INTERFACE -sUSE_SDL=0)

  file(GLOB ENGINE_SDL_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/engine/backend/sdl/*.cpp")
  add_library(engine_sdl STATIC ${ENGINE_SDL_SOURCES})
  target_link_libraries(engine_sdl PUBLIC engine sdl_web)

  # What the page loads besides the program: the assets the game reads (no level editor tiles,
  # no notes) and the font, laid out as the game looks for them.
  set(stage "${CMAKE_BINARY_DIR}/stage")
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  add_custom_command(OUTPUT "${stage}.stamp"
    COMMAND "${CMAKE_COMMAND}" -DASSETS=${CMAKE_SOURCE_DIR}/assets -DSTAGE=${stage}
      -DFONT=${CRUMBLEWAY_WEB_FONT} -DOGGENC=${CRUMBLEWAY_OGGENC} -P "${CMAKE_SOURCE_DIR}/web/Stage.cmake"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stage}.stamp"
    DEPENDS ${asset_files} "${CMAKE_SOURCE_DIR}/web/Stage.cmake"
    COMMENT "Staging the page's assets")
  add_custom_target(web_stage DEPENDS "${stage}.stamp")

  # Most of a source's compile time here is spent reading the standard library's headers and
  # nlohmann/json, so each library reads them once.
  foreach(library engine engine_sdl game app)
    target_precompile_headers(${library} PRIVATE <algorithm> <cmath> <cstdint> <functional> <memory> <optional>
      <string> <string_view> <unordered_map> <utility> <vector> <nlohmann/json.hpp>)
  endforeach()

  set(site "${CMAKE_BINARY_DIR}/site")
  add_executable(crumbleway "${CMAKE_SOURCE_DIR}/src/app/main.cpp")
  add_dependencies(crumbleway web_stage)
  target_link_libraries(crumbleway PRIVATE app engine_sdl)
  set_target_properties(crumbleway PROPERTIES OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${site}"
    LINK_DEPENDS "${stage}.stamp;${CMAKE_SOURCE_DIR}/web/shell.html;${CMAKE_SOURCE_DIR}/web/page.js")
  target_link_options(crumbleway PRIVATE
    "SHELL:--preload-file ${stage}@/"
    "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/page.js"
    -lidbfs.js
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sMINIFY_HTML=0
    -sEXPORTED_RUNTIME_METHODS=ccall  # the page's tests ask the game where to touch
    # SDL's sound calls these from JavaScript; a file keeps CMake from mangling the `$`.
    "SHELL:-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json")
  # emscripten's optimiser reads its JavaScript parser from Debian's node modules.
  set_property(TARGET crumbleway PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
  add_custom_command(TARGET crumbleway POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -E copy "${CMAKE_SOURCE_DIR}/assets/sprites/cookie_orange.svg" "${site}/favicon.svg")
endfunction()
