# A test registered in parts must name every one of its test functions among the parts,
# or a function would silently stop running in CTest. PROGRAM lists its functions
# (QtTest's -functions); FUNCTIONS ("a|b|c") are the ones the parts run.
execute_process(COMMAND ${PROGRAM} -functions OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} -functions failed (${result}): ${errors}")
endif()
string(REGEX MATCHALL "[A-Za-z_][A-Za-z_0-9]*\\(\\)" present "${output}")
string(REPLACE "()" "" present "${present}")
string(REPLACE "|" ";" listed "${FUNCTIONS}")
list(SORT present)
list(SORT listed)
if(NOT present)
  message(FATAL_ERROR "${PROGRAM} -functions listed no function: ${output}")
endif()
if(NOT present STREQUAL listed)
  message(FATAL_ERROR "The parts run: ${listed}\nThe test has: ${present}")
endif()
message(STATUS "The parts run every function: ${present}")
