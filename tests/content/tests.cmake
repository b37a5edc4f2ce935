# Level file checks: every shipped level loads with the game's loader, renders in Tiled and
# loads the same after Tiled re-saves it.

# The checker on its own, for builds without the SDL program; with it, the tests run the program.
# Written only when changed, so that configuring again rebuilds nothing.
set(CHECK_LEVEL_MAIN "${CMAKE_CURRENT_BINARY_DIR}/check_level_main.cpp")
string(CONCAT CHECK_LEVEL_TEXT
  "#include <string>\n"
  "#include \"app/CheckLevelCommand.h\"\n"
  "int main(int argc, char** argv) {\n"
  "  std::vector<std::string> files(argv + 1, argv + argc);\n"
  "  const bool json = !files.empty() && files[0] == \"--json\";\n"
  "  if (json) files.erase(files.begin());\n"
  "  return RunCheckLevel(files, json);\n"
  "}\n")
file(CONFIGURE OUTPUT "${CHECK_LEVEL_MAIN}" CONTENT "${CHECK_LEVEL_TEXT}" @ONLY)
add_executable(check_level "${CHECK_LEVEL_MAIN}")
target_link_libraries(check_level PRIVATE app)
if(TARGET crumbleway)
  set(CHECKER $<TARGET_FILE:crumbleway> --check-level)
  set(CHECKER_JSON $<TARGET_FILE:crumbleway> --json --check-level)
else()
  set(CHECKER $<TARGET_FILE:check_level>)
  set(CHECKER_JSON $<TARGET_FILE:check_level> --json)
endif()

file(GLOB SHIPPED_LEVELS CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/levels/[0-9]*.json")

find_program(TMXRASTERIZER tmxrasterizer)
find_program(TILED tiled)
if(NOT TMXRASTERIZER OR NOT TILED)
  crumbleway_missing_tool(content.tiled_checks "tiled or tmxrasterizer not found (Debian package tiled), so the Tiled checks of the level files cannot run")
endif()

# Tiled keeps settings in the user's folders and a single-instance lock in the temporary folder,
# where parallel runs wait on each other: each run gets folders of its own under the build tree.
function(isolate_tiled test)
  set(home "${CMAKE_CURRENT_BINARY_DIR}/tiled-home/${test}")
  file(MAKE_DIRECTORY "${home}/config" "${home}/data" "${home}/cache" "${home}/tmp" "${home}/runtime")
  file(CHMOD "${home}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)  # Qt insists on 0700
  set_tests_properties(${test} PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;HOME=${home};XDG_CONFIG_HOME=${home}/config;XDG_DATA_HOME=${home}/data;XDG_CACHE_HOME=${home}/cache;XDG_RUNTIME_DIR=${home}/runtime;TMPDIR=${home}/tmp")
endfunction()

set(TILED_OUT "${CMAKE_CURRENT_BINARY_DIR}/tiled")
file(MAKE_DIRECTORY "${TILED_OUT}")
foreach(level ${SHIPPED_LEVELS})
  get_filename_component(name "${level}" NAME_WE)
  add_test(NAME content.check_level.${name} COMMAND ${CHECKER} "${level}")
  if(TMXRASTERIZER AND TILED)
    add_test(NAME content.tiled_render.${name}
      COMMAND "${TMXRASTERIZER}" "${level}" "${TILED_OUT}/${name}.png")
    add_test(NAME content.tiled_resave.${name}
      COMMAND "${CMAKE_COMMAND}" -DTILED=${TILED} "-DCHECKER=${CHECKER_JSON}"
              -DLEVEL=${level} -DOUT=${TILED_OUT}/${name}.json
              -P "${CMAKE_CURRENT_LIST_DIR}/TiledResave.cmake")
    isolate_tiled(content.tiled_render.${name})
    isolate_tiled(content.tiled_resave.${name})
  endif()
endforeach()

# A file the checker must refuse, so that a checker that accepts everything fails here.
add_test(NAME content.check_level.refuses_bad_file
  COMMAND ${CHECKER} "${CMAKE_CURRENT_LIST_DIR}/data/bad_layer_size.json")
set_tests_properties(content.check_level.refuses_bad_file PROPERTIES WILL_FAIL TRUE)

# The checker refuses a file nested far too deep, with its reason, rather than crashing on it.
add_test(NAME content.check_level.refuses_deep_nesting
  COMMAND "${CMAKE_COMMAND}" "-DCHECKER=${CHECKER}" -DOUT=${CMAKE_CURRENT_BINARY_DIR}/deep.json
          -P "${CMAKE_CURRENT_LIST_DIR}/DeepLevel.cmake")
