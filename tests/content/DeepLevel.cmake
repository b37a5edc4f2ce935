# Writes a level nested 100000 deep and requires the checker to refuse it with its reason:
# exit status 1 (not a crash) and a message naming the file.
string(REPEAT "[" 100000 opening)
string(REPEAT "]" 100000 closing)
file(WRITE "${OUT}" "{\"a\":${opening}${closing},\"b\":0}\n")
execute_process(COMMAND ${CHECKER} "${OUT}" RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_VARIABLE output)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "the checker ended with ${status} on ${OUT}, not 1: ${errors}")
endif()
set(said "${errors}${output}")
if(NOT said MATCHES "deep.json" OR NOT said MATCHES "levels deep")
  message(FATAL_ERROR "the checker did not say why it refused ${OUT}: ${said}")
endif()
