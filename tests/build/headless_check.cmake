cmake_minimum_required(VERSION 3.25)
# The headless check refuses a core source that includes a window header, in each of
# the forms an include can take, and passes the real core sources.
set(check ${ONDRELO_SOURCE_DIR}/cmake/HeadlessCheck.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/WorkFolder.cmake)
check_work_folder(headless_check dir)
file(MAKE_DIRECTORY ${dir})

foreach(form "#include <QWidget>" "#include <QtWidgets/QLabel>" "#  include <QPainter>" "#include <QtGui/QImage>")
  file(WRITE ${dir}/planted.cpp "#include <QString>\n${form}\nint x;\n")
  execute_process(COMMAND ${CMAKE_COMMAND} "-DONDRELO_WINDOW_HEADERS=${ONDRELO_WINDOW_HEADERS}"
                          -DCHECK_FILES=${dir}/planted.cpp -P ${check}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(result EQUAL 0)
    message(FATAL_ERROR "The check let '${form}' through.")
  endif()
endforeach()

file(GLOB_RECURSE core ${ONDRELO_SOURCE_DIR}/src/storage/*.cpp ${ONDRELO_SOURCE_DIR}/src/mail/*.cpp
     ${ONDRELO_SOURCE_DIR}/src/platform/*.cpp ${ONDRELO_SOURCE_DIR}/src/codecs/*.cpp
     ${ONDRELO_SOURCE_DIR}/src/transport/*.cpp ${ONDRELO_SOURCE_DIR}/src/database/*.cpp)
execute_process(COMMAND ${CMAKE_COMMAND} "-DONDRELO_WINDOW_HEADERS=${ONDRELO_WINDOW_HEADERS}"
                        "-DCHECK_FILES=${core}" -P ${check}
                RESULT_VARIABLE result ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The check refused a core source: ${error}")
endif()
file(REMOVE_RECURSE ${dir})
