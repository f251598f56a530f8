# The fuzz targets: tests/fuzz/<target>_fuzz.cpp with its seeds in tests/fuzz/corpus/<target>,
# and the library each one links. Both builds read this list: the fuzzing build links each
# target with libFuzzer (tests/fuzz/CMakeLists.txt), every other build links it with
# CorpusReplay.cpp and registers the replay of its corpus with CTest (tests/CMakeLists.txt).
# A target source missing here fails the configure step, so none is left unbuilt.
set(ondrelo_fuzz_targets command_analysis project_file)
set(ondrelo_fuzz_command_analysis_links ondrelo_selfservice)
set(ondrelo_fuzz_project_file_links ondrelo_htmleditor)

file(GLOB ondrelo_fuzz_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_fuzz.cpp)
foreach(src IN LISTS ondrelo_fuzz_sources)
  get_filename_component(target "${src}" NAME_WE)
  string(REGEX REPLACE "_fuzz$" "" target "${target}")
  if(NOT target IN_LIST ondrelo_fuzz_targets)
    message(FATAL_ERROR "The fuzz target ${src} is not in the list of tests/fuzz/FuzzTargets.cmake.")
  endif()
endforeach()
foreach(target IN LISTS ondrelo_fuzz_targets)
  if(NOT EXISTS ${CMAKE_CURRENT_LIST_DIR}/${target}_fuzz.cpp OR NOT IS_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/corpus/${target}
     OR NOT DEFINED ondrelo_fuzz_${target}_links)
    message(FATAL_ERROR "The fuzz target ${target} needs tests/fuzz/${target}_fuzz.cpp, the seed folder "
                        "tests/fuzz/corpus/${target} and its libraries in ondrelo_fuzz_${target}_links.")
  endif()
endforeach()
