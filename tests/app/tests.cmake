# The program's own command line, run as a user would.
if(TARGET crumbleway)
  add_test(NAME app.command_line
    COMMAND "${CMAKE_CURRENT_LIST_DIR}/cli.sh" $<TARGET_FILE:crumbleway> "${CMAKE_CURRENT_BINARY_DIR}/cli"
            "${CMAKE_SOURCE_DIR}/assets/levels")
endif()

# Every shipped level, and the debug level, played by random legal moves with the board's checks
# after each move: a rule that breaks a level's board, hangs a move or never ends a level shows
# here. One test per level and seed, so they spread over the cores.
if(TARGET crumbleway)
  file(GLOB SOAKED_LEVELS CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/levels/[0-9]*.json")
  foreach(file ${SOAKED_LEVELS})
    get_filename_component(level "${file}" NAME_WE)
    foreach(seed 1 2 3 4 5)
      add_test(NAME app.soak.level_${level}.seed_${seed}
        COMMAND $<TARGET_FILE:crumbleway> --headless --level ${level} --seed ${seed} --random-moves 10000)
      set_tests_properties(app.soak.level_${level}.seed_${seed} PROPERTIES
        FAIL_REGULAR_EXPRESSION "crumbleway:")
    endforeach()
  endforeach()
endif()
