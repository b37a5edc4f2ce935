# The program's own command line, run as a user would.
if(TARGET crumbleway)
  add_test(NAME app.command_line
    COMMAND "${CMAKE_CURRENT_LIST_DIR}/cli.sh" $<TARGET_FILE:crumbleway> "${CMAKE_CURRENT_BINARY_DIR}/cli"
            "${CMAKE_SOURCE_DIR}/assets/levels")
endif()

# Shipped levels, and the debug level, played by random legal moves with the board's checks after
# each move: a rule that breaks a level's board, hangs a move or never ends a level shows here, and
# so does a shipped level whose start repairs or reshuffles stop at their bound. Every level is
# soaked by `make levels-report`; here a sample of about twenty, drawn afresh from each commit so
# that over the commits all are soaked, keeps the run short. One test per level and seed, so they
# spread over the cores.
if(TARGET crumbleway)
  file(GLOB SOAKED_FILES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/levels/[0-9]*.json")
  set(SHIPPED_SOAK_LEVELS "")
  foreach(file ${SOAKED_FILES})
    get_filename_component(level "${file}" NAME_WE)
    if(NOT level STREQUAL "999")
      list(APPEND SHIPPED_SOAK_LEVELS ${level})
    endif()
  endforeach()
  list(LENGTH SHIPPED_SOAK_LEVELS shipped_count)
  # The commit picks the sample; a copy without its history soaks a fixed one.
  execute_process(COMMAND git rev-parse --short=7 HEAD WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE git_failed ERROR_QUIET)
  if(git_failed OR NOT commit MATCHES "^[0-9a-f]+$")
    set(commit "1")
  endif()
  math(EXPR draw "0x${commit} % 2147483647")
  set(SOAK_SAMPLE 999)
  set(picked 0)
  set(wanted 20)
  if(shipped_count LESS wanted)
    set(wanted ${shipped_count})
  endif()
  while(picked LESS wanted)
    math(EXPR draw "(${draw} * 48271) % 2147483647")
    math(EXPR index "${draw} % ${shipped_count}")
    list(GET SHIPPED_SOAK_LEVELS ${index} level)
    list(FIND SOAK_SAMPLE ${level} already)
    if(already EQUAL -1)
      list(APPEND SOAK_SAMPLE ${level})
      math(EXPR picked "${picked} + 1")
    endif()
  endwhile()
  message(STATUS "Levels soaked for commit ${commit}: ${SOAK_SAMPLE}")
  foreach(level ${SOAK_SAMPLE})
    foreach(seed 1 2 3)
      add_test(NAME app.soak.level_${level}.seed_${seed}
        COMMAND $<TARGET_FILE:crumbleway> --headless --level ${level} --seed ${seed} --random-moves 10000)
      # The debug level is built to strain the board; a shipped level never reaches a bound.
      if(level STREQUAL "999")
        set_tests_properties(app.soak.level_${level}.seed_${seed} PROPERTIES FAIL_REGULAR_EXPRESSION "crumbleway:")
      else()
        set_tests_properties(app.soak.level_${level}.seed_${seed} PROPERTIES
          FAIL_REGULAR_EXPRESSION "crumbleway:;stopped at their bound")
      endif()
    endforeach()
  endforeach()
endif()
