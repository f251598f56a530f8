# For a check of the sources run as a script with -DCHECK_ROOT=<tree> (cmake/*Check.cmake):
# passing the project's own sources, and running it on a tree of one planted file.
include(${CMAKE_CURRENT_LIST_DIR}/WorkFolder.cmake)

# Fails unless the check passes the project's src/.
function(check_passes_real_sources check)
  execute_process(COMMAND ${CMAKE_COMMAND} -DCHECK_ROOT=${ONDRELO_SOURCE_DIR}/src -P ${check}
                  RESULT_VARIABLE result ERROR_VARIABLE error OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The check refused the real sources: ${error}")
  endif()
endfunction()

# Runs the check on dir/src holding only the file path with the text; sets RESULT (the
# exit code) and ERROR (what it said) in the caller.
function(check_planted_tree check dir path text)
  file(REMOVE_RECURSE ${dir})
  file(WRITE ${dir}/src/${path} "${text}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DCHECK_ROOT=${dir}/src -P ${check}
                  RESULT_VARIABLE result ERROR_VARIABLE error OUTPUT_QUIET)
  set(RESULT ${result} PARENT_SCOPE)
  set(ERROR "${error}" PARENT_SCOPE)
endfunction()
