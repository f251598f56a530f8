# How a layer of Ondrelo is built: one static library per folder, from the explicit
# file list of the folder's own CMakeLists.txt, linking only the layers below it.
#
#   ondrelo_layer(NAME <target> [HEADLESS] SOURCES <files...> LINKS <targets...>)
#
# A HEADLESS layer belongs to the core: its sources may not include a QtWidgets,
# QtGui or other window header (checked at configure time), and it links no windowing
# module, so the linker rejects a widget used in it.
# Every layer's sources include "folder/…" only from the layers it links (checked at
# configure time once all layers are made: ondrelo_check_layer_directions).
include_guard(GLOBAL)

# The header names of Qt's window modules, read once from the installed headers.
set(_ONDRELO_WINDOW_HEADERS "")
foreach(module Widgets Gui PrintSupport WebEngineWidgets WebEngineCore Svg Multimedia)
  get_target_property(_dirs Qt6::${module} INTERFACE_INCLUDE_DIRECTORIES)
  foreach(dir ${_dirs})
    if(dir MATCHES "/Qt${module}$" AND IS_DIRECTORY "${dir}")
      file(GLOB _names RELATIVE "${dir}" "${dir}/Q*")
      list(APPEND _ONDRELO_WINDOW_HEADERS ${_names})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES _ONDRELO_WINDOW_HEADERS)
set(ONDRELO_WINDOW_HEADERS "${_ONDRELO_WINDOW_HEADERS}" CACHE INTERNAL "window module headers")

include(${CMAKE_CURRENT_LIST_DIR}/HeadlessCheck.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/LayerDirectionCheck.cmake)

function(ondrelo_layer)
  cmake_parse_arguments(L "HEADLESS" "NAME" "SOURCES;LINKS" ${ARGN})
  add_library(${L_NAME} STATIC ${L_SOURCES})
  target_include_directories(${L_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
  target_compile_definitions(${L_NAME} PUBLIC SQLITE_HAS_CODEC QT_NO_KEYWORDS)
  target_link_libraries(${L_NAME} PUBLIC ${L_LINKS})
  set(absolute "")
  foreach(src ${L_SOURCES})
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE path)
    list(APPEND absolute ${path})
  endforeach()
  if(L_HEADLESS)
    ondrelo_check_headless(${absolute})
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  ondrelo_record_layer(${L_NAME} ${folder} ${absolute})
endfunction()

# Generates the control struct and table of a window area from its `.controls` table;
# the generated files' paths go to OUT_VAR.
function(ondrelo_controls OUT_VAR table stem)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR}/${table})
  get_filename_component(reldir ${rel} DIRECTORY)
  set(outdir ${PROJECT_BINARY_DIR}/generated/${reldir})
  add_custom_command(
    OUTPUT ${outdir}/${stem}Controls.h ${outdir}/${stem}Controls.cpp
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/generate_controls.py
            ${CMAKE_CURRENT_SOURCE_DIR}/${table} ${outdir} ${stem}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${table} ${PROJECT_SOURCE_DIR}/scripts/generate_controls.py
    COMMENT "Generating ${stem}Controls from ${table}")
  set(${OUT_VAR} ${${OUT_VAR}} ${outdir}/${stem}Controls.h ${outdir}/${stem}Controls.cpp PARENT_SCOPE)
endfunction()
