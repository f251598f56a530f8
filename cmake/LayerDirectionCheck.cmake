cmake_minimum_required(VERSION 3.25)
# The direction of the layers: a source of a layer includes "folder/…" only from its own
# layer and the layers it links, directly or through them. Each layer's folder is
# src/<its name without "ondrelo_">, directly under src/, so no layer's folder lies inside
# another's; a layer owns its folder and everything below it. Includes of folders no layer
# owns (Qt's, the helper program's) are not checked. An include names its file from src/
# and nothing else: a path with a "." or ".." step is refused, and so is a quoted include
# that finds a file beside the including one under another name than its own from src/
# (the compiler looks there first), since either would reach a header past this check.
#
# The build records each layer as ondrelo_layer makes it; once all layers are known,
# ondrelo_check_layer_directions writes them, with the layers each target links, to
# <build>/OndreloLayers.txt and checks that file. In script mode the check's own test
# runs it:
#   cmake -DONDRELO_LAYER_FILE=<build>/OndreloLayers.txt -P LayerDirectionCheck.cmake
# The file holds the variables ONDRELO_LAYER_NAMES and, per layer,
# ONDRELO_LAYER_<name>_FOLDER (relative to src/), _LINKS (its direct ondrelo links) and
# _SOURCES (absolute paths), and ONDRELO_LAYER_SOURCE_ROOT (the absolute src/). Fails naming
# every include that goes the wrong way, every layer out of its folder, and every source or
# header below a layer's folder that its file list does not hold: such a file is built by
# nobody's rules, so its includes would go unchecked.
#
# The diagram of the layers in docs/ARCHITECTURE.md is held against the order below:
#   cmake -DONDRELO_LAYER_DIAGRAM=<source>/docs/ARCHITECTURE.md -P LayerDirectionCheck.cmake

# The order of the layers, lowest first, the one place it is written: a layer links
# only layers that stand before it here, so the links can form no cycle (storage linking
# sending as sending links storage). Layers joined by "|" stand side by side: neither may
# link the other (the transport and the database stack, each on the platform's own layer).
# A layer made by the build that this list leaves out is refused until it is given its place.
# The diagram in docs/ARCHITECTURE.md shows this list and is checked against it.
set(ONDRELO_LAYER_ORDER
    ondrelo_platform ondrelo_codecs ondrelo_transport|ondrelo_database ondrelo_profilewrites ondrelo_resources ondrelo_values ondrelo_texts ondrelo_settings ondrelo_storage
    ondrelo_mail ondrelo_preferencerules ondrelo_startup ondrelo_records ondrelo_sending ondrelo_selfservice
    ondrelo_dataexchange ondrelo_statistics ondrelo_htmleditor ondrelo_contenttools ondrelo_updates
    ondrelo_widgets ondrelo_windowing ondrelo_menus ondrelo_dialogs ondrelo_contentwindows
    ondrelo_archivewindows ondrelo_htmleditorwindows ondrelo_elementwindows ondrelo_password
    ondrelo_healthreport ondrelo_preferences ondrelo_activity ondrelo_bodyhelpers ondrelo_pages
    ondrelo_mainwindow ondrelo_app)

# Sets OUT to the place of layer in the order (layers side by side share one), -1 for none.
function(_ondrelo_layer_rank layer OUT)
  set(rank 0)
  foreach(entry ${ONDRELO_LAYER_ORDER})
    string(REPLACE "|" ";" side "${entry}")
    if(layer IN_LIST side)
      set(${OUT} ${rank} PARENT_SCOPE)
      return()
    endif()
    math(EXPR rank "${rank} + 1")
  endforeach()
  set(${OUT} -1 PARENT_SCOPE)
endfunction()

# Appends to the variable named by REFUSALS each link of the layers that goes against the
# order (or names a layer the order does not know).
function(_ondrelo_check_link_order REFUSALS)
  set(refusals "${${REFUSALS}}")
  foreach(layer ${ONDRELO_LAYER_NAMES})
    _ondrelo_layer_rank(${layer} rank)
    if(rank EQUAL -1)
      string(APPEND refusals "\n  ${layer} has no place in the order of the layers (ONDRELO_LAYER_ORDER).")
      continue()
    endif()
    foreach(link ${ONDRELO_LAYER_${layer}_LINKS})
      _ondrelo_layer_rank(${link} linked)
      if(linked EQUAL -1 OR NOT linked LESS rank)
        string(APPEND refusals "\n  ${layer} links ${link}, which does not stand below it in the order of the layers.")
      endif()
    endforeach()
  endforeach()
  set(${REFUSALS} "${refusals}" PARENT_SCOPE)
endfunction()

# Appends to the variable named by REFUSALS each layer whose folder is not src/<its name
# without "ondrelo_">, and each whose folder lies inside another layer's.
function(_ondrelo_check_layer_folders REFUSALS)
  set(refusals "${${REFUSALS}}")
  foreach(layer ${ONDRELO_LAYER_NAMES})
    set(folder "${ONDRELO_LAYER_${layer}_FOLDER}")
    string(REGEX REPLACE "^ondrelo_" "" expected "${layer}")
    if(NOT folder STREQUAL expected)
      string(APPEND refusals "\n  ${layer} stands in src/${folder}: its folder is src/${expected}, directly under src/.")
    endif()
    foreach(other ${ONDRELO_LAYER_NAMES})
      set(outer "${ONDRELO_LAYER_${other}_FOLDER}")
      string(FIND "${folder}/" "${outer}/" at)
      if(at EQUAL 0 AND NOT folder STREQUAL outer)
        string(APPEND refusals "\n  src/${folder} of ${layer} lies inside src/${outer} of ${other}.")
      endif()
    endforeach()
  endforeach()
  set(${REFUSALS} "${refusals}" PARENT_SCOPE)
endfunction()

# Sets OUT to the entries of a written order ("a|b" for layers side by side) as the check
# compares them: the layers of an entry sorted.
function(_ondrelo_order_entries entries OUT)
  set(result "")
  foreach(entry ${entries})
    string(REPLACE "|" ";" side "${entry}")
    list(SORT side)
    list(JOIN side "|" entry)
    list(APPEND result "${entry}")
  endforeach()
  set(${OUT} ${result} PARENT_SCOPE)
endfunction()

# Fails naming where the diagram of the layers in the document (the first fenced block under
# "## Layers": the layers lowest first without "ondrelo_", joined by "→", those side by side
# by "|") differs from ONDRELO_LAYER_ORDER.
function(ondrelo_check_layer_diagram markdown)
  file(READ "${markdown}" text)
  set(diagram "")
  string(FIND "${text}" "\n## Layers\n" at)
  if(NOT at EQUAL -1)
    string(SUBSTRING "${text}" ${at} -1 text)
    string(FIND "${text}" "\n```\n" open)
    if(NOT open EQUAL -1)
      math(EXPR open "${open} + 5")
      string(SUBSTRING "${text}" ${open} -1 text)
      string(FIND "${text}" "```" close)
      string(SUBSTRING "${text}" 0 ${close} diagram)
    endif()
  endif()
  if(diagram STREQUAL "")
    message(FATAL_ERROR "${markdown} shows no diagram of the layers (a fenced block under \"## Layers\").")
  endif()
  string(REGEX REPLACE "[ \t\r\n]" "" diagram "${diagram}")
  string(REPLACE "→" ";" shownWritten "${diagram}")
  list(REMOVE_ITEM shownWritten "")
  string(REPLACE "ondrelo_" "" orderWritten "${ONDRELO_LAYER_ORDER}")
  _ondrelo_order_entries("${shownWritten}" shown)
  _ondrelo_order_entries("${orderWritten}" order)
  list(LENGTH shown shownCount)
  list(LENGTH order orderCount)
  set(place 0)
  while(place LESS shownCount OR place LESS orderCount)
    set(diagramEntry "nothing")
    set(orderEntry "nothing")
    set(diagramCompared "")
    set(orderCompared "")
    if(place LESS shownCount)
      list(GET shown ${place} diagramCompared)
      list(GET shownWritten ${place} diagramEntry)
    endif()
    if(place LESS orderCount)
      list(GET order ${place} orderCompared)
      list(GET orderWritten ${place} orderEntry)
    endif()
    if(NOT diagramCompared STREQUAL orderCompared)
      math(EXPR shownPlace "${place} + 1")
      message(FATAL_ERROR "The diagram of the layers in ${markdown} differs from ONDRELO_LAYER_ORDER: "
                          "its entry ${shownPlace} is \"${diagramEntry}\" where the order has \"${orderEntry}\".")
    endif()
    math(EXPR place "${place} + 1")
  endwhile()
endfunction()

# Sets OUT to the layers reached from layer through its links, the layer itself included.
function(_ondrelo_layer_closure layer OUT)
  set(reached ${layer})
  set(pending ${layer})
  while(pending)
    list(POP_FRONT pending current)
    foreach(link ${ONDRELO_LAYER_${current}_LINKS})
      if(NOT link IN_LIST reached)
        list(APPEND reached ${link})
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${OUT} ${reached} PARENT_SCOPE)
endfunction()

# Sets OUT to the layer that owns the path (relative to src/), or to "" when none does.
function(_ondrelo_layer_owning path OUT)
  set(owner "")
  set(longest -1)
  foreach(layer ${ONDRELO_LAYER_NAMES})
    set(folder "${ONDRELO_LAYER_${layer}_FOLDER}")
    string(LENGTH "${folder}" length)
    string(FIND "${path}" "${folder}/" at)
    if(at EQUAL 0 AND length GREATER longest)
      set(owner ${layer})
      set(longest ${length})
    endif()
  endforeach()
  set(${OUT} "${owner}" PARENT_SCOPE)
endfunction()

# Sets OUT to the sources and headers under the layer's folder that the layer owns and that
# its file list does not hold.
function(_ondrelo_layer_unlisted layer OUT)
  set(unlisted "")
  set(root "${ONDRELO_LAYER_SOURCE_ROOT}")
  set(folder "${ONDRELO_LAYER_${layer}_FOLDER}")
  file(GLOB_RECURSE found LIST_DIRECTORIES false "${root}/${folder}/*.h" "${root}/${folder}/*.hpp"
       "${root}/${folder}/*.cpp" "${root}/${folder}/*.cc" "${root}/${folder}/*.inc")
  foreach(path ${found})
    file(RELATIVE_PATH relative "${root}" "${path}")
    _ondrelo_layer_owning("${relative}" owner)
    if(owner STREQUAL layer AND NOT path IN_LIST ONDRELO_LAYER_${layer}_SOURCES)
      list(APPEND unlisted "${path}")
    endif()
  endforeach()
  set(${OUT} ${unlisted} PARENT_SCOPE)
endfunction()

function(ondrelo_check_layer_file file)
  include("${file}")
  set(refusals "")
  _ondrelo_check_link_order(refusals)
  _ondrelo_check_layer_folders(refusals)
  foreach(layer ${ONDRELO_LAYER_NAMES})
    _ondrelo_layer_closure(${layer} allowed)
    set(unlisted "")
    if(ONDRELO_LAYER_SOURCE_ROOT)
      _ondrelo_layer_unlisted(${layer} unlisted)
    endif()
    foreach(src ${unlisted})
      string(APPEND refusals "\n  ${src} lies below the folder of ${layer} but is not in its file list.")
    endforeach()
    foreach(src ${ONDRELO_LAYER_${layer}_SOURCES} ${unlisted})
      # Generated sources do not exist before the build; they include their own header only.
      if(NOT EXISTS "${src}")
        continue()
      endif()
      # An include whose file the check cannot read (a macro) could name any header.
      file(STRINGS "${src}" unread REGEX "^[ \t]*#[ \t]*include([ \t]*[^<\" \t]|[ \t]*$)")
      foreach(line ${unread})
        string(STRIP "${line}" line)
        string(APPEND refusals "\n  ${src} (${layer}) has \"${line}\", an include whose file is not written out: "
                               "an include names its file from src/ in quotes or angle brackets.")
      endforeach()
      file(STRINGS "${src}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]+/")
      get_filename_component(beside "${src}" DIRECTORY)
      foreach(line ${includes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" header "${line}")
        if("/${header}/" MATCHES "/\\.\\.?/")
          string(APPEND refusals "\n  ${src} (${layer}) includes \"${header}\", a relative path: an include names its file from src/.")
          continue()
        endif()
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"" AND ONDRELO_LAYER_SOURCE_ROOT AND EXISTS "${beside}/${header}")
          file(RELATIVE_PATH found "${ONDRELO_LAYER_SOURCE_ROOT}" "${beside}/${header}")
          if(NOT found STREQUAL header)
            string(APPEND refusals "\n  ${src} (${layer}) includes \"${header}\", which it finds beside itself as "
                                   "\"${found}\": an include names its file from src/.")
            continue()
          endif()
        endif()
        _ondrelo_layer_owning("${header}" owner)
        if(owner AND NOT owner IN_LIST allowed)
          string(APPEND refusals "\n  ${src} (${layer}) includes \"${header}\" of ${owner}, which it does not link.")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(refusals)
    message(FATAL_ERROR "A layer links or includes against the order of the layers, stands out of its folder, or holds a file it does not list:${refusals}")
  endif()
endfunction()

# Build mode: ondrelo_layer records each layer as it is made ...
function(ondrelo_record_layer name folder)
  set_property(GLOBAL APPEND PROPERTY ONDRELO_LAYERS ${name})
  set_property(GLOBAL PROPERTY ONDRELO_LAYER_${name}_FOLDER ${folder})
  set_property(GLOBAL PROPERTY ONDRELO_LAYER_${name}_SOURCES ${ARGN})
endfunction()

# Sets OUT to the ondrelo layers a target links directly; an interface library that only
# gathers layers (ondrelo_core) stands for the layers it gathers.
function(_ondrelo_layer_links target layers OUT)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(links ${target} LINK_LIBRARIES)
  endif()
  set(result "")
  foreach(link ${links})
    if(link IN_LIST layers)
      list(APPEND result ${link})
    elseif(TARGET ${link} AND link MATCHES "^ondrelo_")
      _ondrelo_layer_links(${link} "${layers}" inner)
      list(APPEND result ${inner})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${OUT} ${result} PARENT_SCOPE)
endfunction()

# ... and, once every layer is made, the file is written and checked.
function(ondrelo_check_layer_directions)
  set(file ${PROJECT_BINARY_DIR}/OndreloLayers.txt)
  get_property(layers GLOBAL PROPERTY ONDRELO_LAYERS)
  set(text "# The layers of the build, written at configure time for the layer direction check.\n")
  string(APPEND text "set(ONDRELO_LAYER_NAMES ${layers})\n")
  string(APPEND text "set(ONDRELO_LAYER_SOURCE_ROOT \"${PROJECT_SOURCE_DIR}/src\")\n")
  foreach(layer ${layers})
    get_property(folder GLOBAL PROPERTY ONDRELO_LAYER_${layer}_FOLDER)
    get_property(sources GLOBAL PROPERTY ONDRELO_LAYER_${layer}_SOURCES)
    _ondrelo_layer_links(${layer} "${layers}" links)
    string(APPEND text "set(ONDRELO_LAYER_${layer}_FOLDER \"${folder}\")\n")
    string(APPEND text "set(ONDRELO_LAYER_${layer}_LINKS ${links})\n")
    string(APPEND text "set(ONDRELO_LAYER_${layer}_SOURCES\n")
    foreach(src ${sources})
      string(APPEND text "    \"${src}\"\n")
    endforeach()
    string(APPEND text ")\n")
  endforeach()
  file(WRITE ${file} "${text}")
  ondrelo_check_layer_file(${file})
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND ONDRELO_LAYER_FILE)
  ondrelo_check_layer_file("${ONDRELO_LAYER_FILE}")
endif()
if(CMAKE_SCRIPT_MODE_FILE AND ONDRELO_LAYER_DIAGRAM)
  ondrelo_check_layer_diagram("${ONDRELO_LAYER_DIAGRAM}")
endif()
