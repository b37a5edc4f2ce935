# cmake -DASSETS=... -DSTAGE=... -DFONT=... -DOGGENC=... -P Stage.cmake
# Lays out what the page's file system holds: the game's assets less what only the level editor
# and the people who make the game read, the sound effects encoded as Ogg Vorbis (a sixth of the
# bytes to download), and the UI font where the game looks for it.
file(REMOVE_RECURSE "${STAGE}")
file(COPY "${ASSETS}" DESTINATION "${STAGE}"
  PATTERN "tiles" EXCLUDE        # Tiled's pictures of the pieces
  PATTERN "tileset.json" EXCLUDE # Tiled's tileset
  PATTERN "*.md" EXCLUDE)
file(GLOB effects "${STAGE}/assets/audio/*.wav")
foreach(wav ${effects})
  string(REGEX REPLACE "\\.wav$" ".ogg" ogg "${wav}")
  # A fixed stream serial, as the music's, so the same sounds make the same page.
  execute_process(COMMAND "${OGGENC}" -Q -q 3 --serial 2468 -o "${ogg}" "${wav}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "crumbleway: ${wav}: oggenc could not encode it")
  endif()
  file(REMOVE "${wav}")
endforeach()
if(NOT EXISTS "${FONT}")
  message(FATAL_ERROR "crumbleway: ${FONT}: the UI font is missing (Debian package fonts-comfortaa)")
endif()
get_filename_component(font_dir "${FONT}" DIRECTORY)
file(COPY "${FONT}" DESTINATION "${STAGE}${font_dir}")
