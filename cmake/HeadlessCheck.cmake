cmake_minimum_required(VERSION 3.25)
# The rule of the core: a headless source includes no header of a window module.
# Used by the build (ondrelo_layer) and, in script mode, by the check's own test:
#   cmake -DONDRELO_WINDOW_HEADERS=... -DCHECK_FILES=a.cpp;b.h -P HeadlessCheck.cmake
# Fails when one of the files includes a header of a window module.
function(ondrelo_check_headless)
  foreach(src ${ARGN})
    file(STRINGS "${src}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" header "${line}")
      string(REGEX REPLACE "^Qt(Widgets|Gui|PrintSupport|WebEngineWidgets|WebEngineCore|Svg|Multimedia)/" "" bare "${header}")
      if(header MATCHES "^Qt(Widgets|Gui|PrintSupport|WebEngineWidgets|WebEngineCore|Svg|Multimedia)/"
         OR (header MATCHES "^Q[A-Za-z]+$" AND bare IN_LIST ONDRELO_WINDOW_HEADERS))
        message(FATAL_ERROR "Headless source ${src} includes the window header <${header}>.")
      endif()
    endforeach()
  endforeach()
endfunction()


if(CMAKE_SCRIPT_MODE_FILE AND CHECK_FILES)
  ondrelo_check_headless(${CHECK_FILES})
endif()
