# The folder a check of the build writes its planted files into: the one CTest names
# (ONDRELO_WORK_DIR, in the build folder), or, for a check run by hand, a new folder in
# the system's temporary folder. Never the folder the check is run from: that may be the
# source tree, where a check that failed half-way left its planted files to be committed.
function(check_work_folder name OUT)
  if(ONDRELO_WORK_DIR)
    set(${OUT} ${ONDRELO_WORK_DIR} PARENT_SCOPE)
    return()
  endif()
  set(temporary $ENV{TMPDIR})
  if(NOT temporary)
    set(temporary /tmp)
  endif()
  string(RANDOM LENGTH 10 tag)
  set(${OUT} ${temporary}/ondrelo_${name}_${tag} PARENT_SCOPE)
endfunction()
