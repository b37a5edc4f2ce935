# The program's own command line, run as a user would.
if(TARGET crumbleway)
  add_test(NAME app.command_line
    COMMAND "${CMAKE_CURRENT_LIST_DIR}/cli.sh" $<TARGET_FILE:crumbleway> "${CMAKE_CURRENT_BINARY_DIR}/cli"
            "${CMAKE_SOURCE_DIR}/assets/levels")
endif()
