# Folders are layers: the check itself, on trees where it must pass and must fail.
add_test(NAME layers.check_script
  COMMAND "${CMAKE_CURRENT_LIST_DIR}/check_layers_test.sh" "${CMAKE_SOURCE_DIR}/scripts/check-layers.sh")
# And on the game's own tree: no up-layer include but the known ones.
add_test(NAME layers.source_tree COMMAND "${CMAKE_SOURCE_DIR}/scripts/check-layers.sh" "${CMAKE_SOURCE_DIR}")
