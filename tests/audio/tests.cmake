# The committed sounds are exactly what tools/make_sounds.py writes, so editing the tool without
# regenerating them (or editing a file by hand) shows up here.
find_package(Python3 COMPONENTS Interpreter)
find_program(OGGENC oggenc)
if(Python3_FOUND AND OGGENC)
  add_test(NAME audio.make_sounds_matches_assets
    COMMAND ${Python3_EXECUTABLE} "${CMAKE_SOURCE_DIR}/tools/make_sounds.py" --check)
else()
  crumbleway_missing_tool(audio.make_sounds_matches_assets "python3 or oggenc not found, so the generated sounds cannot be checked")
endif()
