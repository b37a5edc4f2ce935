# cmake -DASSETS=... -DSTAGE=... -DFONT=... -P Stage.cmake
# Lays out what the page's file system holds: the game's assets less what only the level editor
# and the people who make the game read, and the UI font where the game looks for it.
file(REMOVE_RECURSE "${STAGE}")
file(COPY "${ASSETS}" DESTINATION "${STAGE}"
  PATTERN "tiles" EXCLUDE        # Tiled's pictures of the pieces
  PATTERN "tileset.json" EXCLUDE # Tiled's tileset
  PATTERN "*.md" EXCLUDE)
if(NOT EXISTS "${FONT}")
  message(FATAL_ERROR "crumbleway: ${FONT}: the UI font is missing (Debian package fonts-comfortaa)")
endif()
get_filename_component(font_dir "${FONT}" DIRECTORY)
file(COPY "${FONT}" DESTINATION "${STAGE}${font_dir}")
