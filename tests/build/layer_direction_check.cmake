cmake_minimum_required(VERSION 3.25)
# The layer direction check passes the real layers and refuses a source that includes a
# header of a layer its own layer does not link (above it, or beside it), in each form an
# include can take; what a layer reaches through its links passes.
set(check ${ONDRELO_SOURCE_DIR}/cmake/LayerDirectionCheck.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/WorkFolder.cmake)
check_work_folder(layer_direction_check dir)
file(MAKE_DIRECTORY ${dir})
file(READ ${ONDRELO_LAYER_FILE} layers)

execute_process(COMMAND ${CMAKE_COMMAND} -DONDRELO_LAYER_FILE=${ONDRELO_LAYER_FILE} -P ${check}
                RESULT_VARIABLE result ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The check refused the real layers: ${error}")
endif()

# Runs the check on the real layers with lines added to their file; sets RESULT and ERROR.
function(check_with added)
  file(WRITE ${dir}/layers.txt "${layers}\n${added}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DONDRELO_LAYER_FILE=${dir}/layers.txt -P ${check}
                  RESULT_VARIABLE result ERROR_VARIABLE error)
  set(RESULT ${result} PARENT_SCOPE)
  set(ERROR "${error}" PARENT_SCOPE)
endfunction()

# Runs the check with one made-up source added to a layer; sets RESULT and ERROR.
function(check_planted layer include)
  file(WRITE ${dir}/planted.cpp "#include <QString>\n${include}\nint x;\n")
  check_with("list(APPEND ONDRELO_LAYER_${layer}_SOURCES \"${dir}/planted.cpp\")")
  set(RESULT ${RESULT} PARENT_SCOPE)
  set(ERROR "${ERROR}" PARENT_SCOPE)
endfunction()

# layer|include: each goes against the layers' direction, or names its file by a relative
# path (upward, through a folder and back, or into its own layer's folder), which the
# compiler resolves past the check.
set(refused
    "ondrelo_storage|#include \"../sending/SendEngine.h\""
    "ondrelo_storage|#include \"storage/../sending/SendEngine.h\""
    "ondrelo_storage|#include \"x/../mainwindow/WMain.h\""
    "ondrelo_pages|#include \"./pages/Page.h\""
    "ondrelo_platform|#include <../mainwindow/WMain.h>"
    "ondrelo_pages|#include \"mainwindow/BackgroundObjects.h\""
    "ondrelo_platform|#include \"mainwindow/WMain.h\""
    "ondrelo_platform|#include \"windowing/Anchors.h\""
    "ondrelo_widgets|#  include <app/Application.h>"
    "ondrelo_healthreport|#include \"contentwindows/WPreviewHTML.h\""
    "ondrelo_storage|#include \"records/RecordQueries.h\""
    "ondrelo_codecs|#include \"database/Database.h\""
    "ondrelo_codecs|#include \"transport/MailTransport.h\""
    "ondrelo_transport|#include \"database/AsideCommit.h\""
    "ondrelo_transport|#include <codecs/TextOrder.h>"
    "ondrelo_database|#include \"transport/SmtpSocket.h\""
    "ondrelo_platform|#include \"database/Database.h\""
    "ondrelo_platform|#include \"transport/CurlMailConnection.h\""
    "ondrelo_platform|#include \"codecs/RtfCodec.h\"")
foreach(entry ${refused})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 layer)
  list(GET parts 1 include)
  check_planted(${layer} "${include}")
  if(RESULT EQUAL 0)
    message(FATAL_ERROR "The check let '${include}' through in ${layer}.")
  endif()
  string(REGEX REPLACE "^#[ ]*include[ ]*[<\"]([^>\"]+)[>\"]$" "\\1" header "${include}")
  if(NOT ERROR MATCHES "planted\\.cpp \\(${layer}\\) includes \"${header}\"")
    message(FATAL_ERROR "The check refused '${include}' in ${layer} without naming it: ${ERROR}")
  endif()
endforeach()

# An include whose file is a macro's value is refused: the check cannot read where it leads.
foreach(include "#include SENDING_HEADER" "#  include   HEADER(SendEngine)")
  check_planted(ondrelo_storage "${include}")
  string(REGEX REPLACE "^#[ ]*" "" shown "${include}")
  if(RESULT EQUAL 0 OR NOT ERROR MATCHES "planted\\.cpp \\(ondrelo_storage\\) has \"#")
    message(FATAL_ERROR "The check let '${include}' through in ondrelo_storage: ${ERROR}")
  endif()
endforeach()

# A link against the order of the layers is refused, with the include it would let through:
# storage linking sending (which links storage) makes a cycle; the database stack linking the
# transport joins two layers that stand side by side.
foreach(entry "ondrelo_storage|ondrelo_sending|sending/SendEngine.h"
              "ondrelo_database|ondrelo_transport|transport/SmtpSocket.h")
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 layer)
  list(GET parts 1 link)
  list(GET parts 2 header)
  file(WRITE ${dir}/planted.cpp "#include \"${header}\"\nint x;\n")
  check_with("list(APPEND ONDRELO_LAYER_${layer}_LINKS ${link})\n"
             "list(APPEND ONDRELO_LAYER_${layer}_SOURCES \"${dir}/planted.cpp\")")
  if(RESULT EQUAL 0 OR NOT ERROR MATCHES "${layer} links ${link}, which does not stand below it")
    message(FATAL_ERROR "The check let ${layer} link ${link}: ${ERROR}")
  endif()
endforeach()
# So is a layer the order does not know.
check_with("list(APPEND ONDRELO_LAYER_NAMES ondrelo_newfolder)\nset(ONDRELO_LAYER_ondrelo_newfolder_FOLDER newfolder)\n"
           "set(ONDRELO_LAYER_ondrelo_newfolder_LINKS ondrelo_platform)")
if(RESULT EQUAL 0 OR NOT ERROR MATCHES "ondrelo_newfolder has no place in the order")
  message(FATAL_ERROR "The check let a layer without a place in the order through: ${ERROR}")
endif()

# A layer's folder is src/<its name without ondrelo_>: one inside another layer's folder,
# or named otherwise, is refused.
foreach(entry "ondrelo_windowing|platform/gui|ondrelo_windowing stands in src/platform/gui: its folder is src/windowing, directly"
              "ondrelo_windowing|platform/gui|src/platform/gui of ondrelo_windowing lies inside src/platform of ondrelo_platform"
              "ondrelo_profilewrites|records/profilewrites|src/records/profilewrites of ondrelo_profilewrites lies inside src/records of ondrelo_records"
              "ondrelo_menus|menubar|ondrelo_menus stands in src/menubar: its folder is src/menus")
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 layer)
  list(GET parts 1 folder)
  list(GET parts 2 expected)
  check_with("set(ONDRELO_LAYER_${layer}_FOLDER ${folder})")
  string(REGEX REPLACE "[ \n]+" " " ERROR "${ERROR}")
  if(RESULT EQUAL 0 OR NOT ERROR MATCHES "${expected}")
    message(FATAL_ERROR "The check let ${layer} stand in src/${folder}: ${ERROR}")
  endif()
endforeach()

# The diagram of the layers in docs/ARCHITECTURE.md shows the order of the layers; a
# diagram that swaps, leaves out or adds a layer, or joins two side by side otherwise, is
# refused, naming the first entry where it differs.
set(document ${ONDRELO_SOURCE_DIR}/docs/ARCHITECTURE.md)
execute_process(COMMAND ${CMAKE_COMMAND} -DONDRELO_LAYER_DIAGRAM=${document} -P ${check}
                RESULT_VARIABLE result ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The check refused the diagram of the layers: ${error}")
endif()
file(READ ${document} text)
# written::written instead::the entry named: what the diagram has, what the order has
foreach(entry "values → texts::texts → values::entry 6 is \"texts\" where the order has \"values\""
              "widgets → windowing::widgets::entry 22 is \"menus\" where the order has \"windowing\""
              "mainwindow → app::mainwindow → app → helper::entry 37 is \"helper\" where the order has \"nothing\""
              "transport | database::transport → database::entry 3 is \"transport\" where the order has \"transport\\|database\""
              "preferencerules → startup::preferencerules | startup::entry 11 is \"preferencerules\\|startup\" where the order has \"preferencerules\"")
  string(REPLACE "::" ";" parts "${entry}")
  list(GET parts 0 written)
  list(GET parts 1 instead)
  list(GET parts 2 expected)
  string(FIND "${text}" "${written}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The diagram of the layers no longer shows '${written}': a case of this test needs it.")
  endif()
  string(REPLACE "${written}" "${instead}" changed "${text}")
  file(WRITE ${dir}/ARCHITECTURE.md "${changed}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DONDRELO_LAYER_DIAGRAM=${dir}/ARCHITECTURE.md -P ${check}
                  RESULT_VARIABLE result ERROR_VARIABLE error)
  string(REGEX REPLACE "[ \n]+" " " error "${error}")  # the message as one line, unwrapped
  if(result EQUAL 0 OR NOT error MATCHES "differs from ONDRELO_LAYER_ORDER: its ${expected}")
    message(FATAL_ERROR "The check let a diagram with '${instead}' for '${written}' through: ${error}")
  endif()
endforeach()

# Its own folder, a layer linked directly, one reached through links, and folders no
# layer owns.
set(allowed
    "ondrelo_pages|#include \"pages/Page.h\""
    "ondrelo_pages|#include \"records/RecordQueries.h\""
    "ondrelo_pages|#include \"platform/BackgroundTimer.h\""
    "ondrelo_mainwindow|#include \"windowing/Anchors.h\""
    "ondrelo_database|#include \"codecs/TextOrder.h\""
    "ondrelo_database|#include \"platform/CooperativeThread.h\""
    "ondrelo_transport|#include \"platform/Localized.h\""
    "ondrelo_settings|#include \"database/Database.h\""
    "ondrelo_storage|#include \"transport/MailTransport.h\""
    "ondrelo_platform|#include <QtCore/QTimer>")
foreach(entry ${allowed})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 layer)
  list(GET parts 1 include)
  check_planted(${layer} "${include}")
  if(NOT RESULT EQUAL 0)
    message(FATAL_ERROR "The check refused '${include}' in ${layer}: ${ERROR}")
  endif()
endforeach()

# A source or header below a layer's folder that its file list leaves out is refused, and
# what it includes is checked as if it were listed.
set(root ${dir}/unlisted)
file(REMOVE_RECURSE ${root})
file(WRITE ${root}/sending/Sneaky.h "#pragma once\n#include \"mainwindow/WMain.h\"\n")
file(WRITE ${root}/windowing/Stray.cpp "int y;\n")
file(WRITE ${root}/database/Stray.h "#pragma once\n")
file(WRITE ${root}/sending/Table.inc "{1, 2},\n")
# A quoted include is looked for beside the including file first: "windowing/Anchors.h"
# from a pages source is pages/windowing/Anchors.h where that file stands, not the
# windowing layer's header.
file(WRITE ${root}/pages/Near.cpp "#include \"windowing/Anchors.h\"\nint z;\n")
file(WRITE ${root}/pages/windowing/Anchors.h "#pragma once\n")
file(WRITE ${dir}/layers.txt "${layers}\nset(ONDRELO_LAYER_SOURCE_ROOT \"${root}\")\n"
     "list(APPEND ONDRELO_LAYER_ondrelo_pages_SOURCES \"${root}/pages/Near.cpp\")\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DONDRELO_LAYER_FILE=${dir}/layers.txt -P ${check}
                RESULT_VARIABLE result ERROR_VARIABLE error)
string(REPLACE "\n" " " error "${error}")
foreach(expected
        "sending/Sneaky\\.h lies below the folder of ondrelo_sending but is not in its file list"
        "sending/Sneaky\\.h \\(ondrelo_sending\\) includes \"mainwindow/WMain\\.h\""
        "windowing/Stray\\.cpp lies below the folder of ondrelo_windowing "
        "database/Stray\\.h lies below the folder of ondrelo_database "
        "sending/Table\\.inc lies below the folder of ondrelo_sending but is not in its file list"
        "pages/Near\\.cpp \\(ondrelo_pages\\) includes \"windowing/Anchors\\.h\", which it finds beside itself as \"pages/windowing/Anchors\\.h\"")
  if(result EQUAL 0 OR NOT error MATCHES "${expected}")
    message(FATAL_ERROR "The check did not refuse an unlisted file as '${expected}': ${error}")
  endif()
endforeach()
file(REMOVE_RECURSE ${dir})
