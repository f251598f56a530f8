cmake_minimum_required(VERSION 3.25)
# Nothing outside the applier finds a control or a background object by its name: code
# holds typed pointers (a window's generated struct, its background objects' struct) and
# hands them on. The applier (CHECK_ROOT/windowing/) builds and binds a window from its
# table by the names in it; the generated tables live in the build folder. Elsewhere:
#  - no call of a member named Lookup (`registry.Lookup(name)`, `window->Lookup(name)`),
#    which only the applier's registry has;
#  - no Find<T> (`registry.Find<QWidget>(name)`), the registry's typed look-up by name;
#    a Find without a template argument (a map's `values.Find(token)`) is no control's;
#  - findChild/findChildren find by type only (no name, an empty QString(), or Qt's
#    options first), except an object's own helper child, which it marks with a private
#    name of two leading underscores written in the call ("__eventHooks"): such a helper is
#    no control, and no table can name it;
#  - no comparison with an object's name: not with ==/!= (`action->objectName() == name`),
#    not with compare (`objectName().compare(name)`, `QString::compare(item->objectName(), name)`),
#    and not through a variable that holds the name (`const QString name = item->objectName();`
#    and then `name == ...` or `name.compare(...)` further on in the same function): a table's
#    item is held by a typed pointer or a typed id from the table;
#  - no page switch by a toolbar item's name outside the main window (SwitchToolbarItem):
#    pages name a page by its typed id (MainPage);
#  - a window is built from its table by the one call, WindowBuild::Build, which makes,
#    places, resolves and binds: no code outside the applier applies a table itself
#    (ControlTable::Apply, ApplyFragment, ApplyFocusOrder).
# CHECK_ROOT: the source tree to check (the project's src/). Fails naming each offending
# place as file:line.
if(NOT CHECK_ROOT)
  message(FATAL_ERROR "CHECK_ROOT is not set")
endif()
file(GLOB_RECURSE sources ${CHECK_ROOT}/*.cpp ${CHECK_ROOT}/*.h ${CHECK_ROOT}/*.inc)

set(ws "[ \t\r\n]*")
# What may open the argument list of findChild/findChildren.
set(byType "^(\\)|QString${ws}\\(${ws}\\)|QString${ws}\\{${ws}\\}|Qt::|QStringLiteral${ws}\\(${ws}\"__|QLatin1String${ws}\\(${ws}\"__|u\"__|\"__)")

# A comparison of the variable var in text (==, !=, var.compare(...), compare(..., var)):
# sets out to the text that compares it, empty for none.
function(_name_compared text var out)
  set(found "")
  foreach(form "(^|[^A-Za-z0-9_.>:])${var}${ws}[!=]=" "[!=]=${ws}${var}([^A-Za-z0-9_(]|$)"
               "(^|[^A-Za-z0-9_.>:])${var}${ws}(\\.|->)${ws}compare${ws}\\("
               "compare${ws}\\([^;{}]*[^A-Za-z0-9_.>:]${var}([^A-Za-z0-9_(]|$)")
    if(NOT found)
      string(REGEX MATCH "${form}" found "${text}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(offences "")
set(count 0)
foreach(source ${sources})
  file(RELATIVE_PATH shownPath ${CHECK_ROOT} ${source})
  if(shownPath MATCHES "^windowing/")
    continue()
  endif()
  math(EXPR count "${count} + 1")
  file(READ ${source} full)
  foreach(needle Lookup Find findChild objectName SwitchToolbarItem ControlTable::Apply)
    string(LENGTH "${needle}" length)
    set(position 0)
    set(rest "${full}")
    string(FIND "${rest}" "${needle}" at)
    while(at GREATER_EQUAL 0)
      math(EXPR position "${position} + ${at}")
      string(SUBSTRING "${full}" 0 ${position} before)
      math(EXPR next "${position} + ${length}")
      string(SUBSTRING "${full}" ${next} -1 after)
      set(bad FALSE)
      set(heldIn "")
      if(needle STREQUAL "Lookup")
        # A member call: "." or "->" before the name, "(" after it.
        if(before MATCHES "(\\.|->)${ws}$" AND after MATCHES "^${ws}\\(")
          set(bad TRUE)
        endif()
      elseif(needle STREQUAL "Find")
        # The name itself (not the end or start of a longer one) with a template argument.
        if(NOT before MATCHES "[A-Za-z0-9_]$" AND after MATCHES "^${ws}<")
          set(bad TRUE)
        endif()
      elseif(needle STREQUAL "objectName")
        # The name compared: on either side of ==/!=, by compare, or held in a variable that
        # the rest of the function (up to a closing brace at the start of a line) compares.
        if(before MATCHES "[A-Za-z0-9_]$" OR NOT after MATCHES "^${ws}\\(")
          # Another name that ends in the word, or the word in a comment.
        elseif(after MATCHES "^${ws}\\(${ws}\\)${ws}[!=]=" OR
               before MATCHES "[!=]=${ws}[A-Za-z0-9_.>()-]*(\\.|->)${ws}$" OR
               after MATCHES "^${ws}\\(${ws}\\)${ws}(\\.|->)${ws}compare${ws}\\(" OR
               before MATCHES "compare${ws}\\([^;{}]*$")
          set(bad TRUE)
        elseif(before MATCHES "(^|[^A-Za-z0-9_.>:])([A-Za-z_][A-Za-z0-9_]*)${ws}[=({]${ws}[A-Za-z0-9_.>()-]*$")
          set(var "${CMAKE_MATCH_2}")
          string(FIND "${after}" "\n}" scopeEnd)
          string(SUBSTRING "${after}" 0 ${scopeEnd} scope)
          _name_compared("${scope}" "${var}" compared)
          if(compared)
            set(bad TRUE)
            set(heldIn " held in ${var}, which the function compares")
          endif()
        endif()
      elseif(needle STREQUAL "ControlTable::Apply")
        if(NOT before MATCHES "[A-Za-z0-9_:]$")
          set(bad TRUE)
        endif()
      elseif(needle STREQUAL "SwitchToolbarItem")
        if(NOT shownPath MATCHES "^mainwindow/" AND NOT before MATCHES "[A-Za-z0-9_]$" AND after MATCHES "^${ws}\\(")
          set(bad TRUE)
        endif()
      else()
        string(REGEX MATCH "^(ren)?${ws}(<[^>;]*>)?${ws}\\(${ws}" open "${after}")
        if(open)
          string(LENGTH "${open}" openLength)
          string(SUBSTRING "${after}" ${openLength} -1 argument)
          if(NOT argument MATCHES "${byType}")
            set(bad TRUE)
          endif()
        endif()
      endif()
      if(bad)
        string(REGEX REPLACE "[^\n]" "" newlines "${before}")
        string(LENGTH "${newlines}" line)
        math(EXPR line "${line} + 1")
        # The rest of the line (empty where the name ends it).
        string(FIND "${after}" "\n" lineEnd)
        string(SUBSTRING "${after}" 0 ${lineEnd} tail)
        string(REPLACE ";" "" tail "${tail}${heldIn}")
        list(APPEND offences "${shownPath}:${line}: ${needle}${tail}")
      endif()
      set(position ${next})
      set(rest "${after}")
      string(FIND "${rest}" "${needle}" at)
    endwhile()
  endforeach()
endforeach()

if(offences)
  list(JOIN offences "\n  " shown)
  message(FATAL_ERROR "A control or background object is found or compared by its name outside the applier "
                      "(hand on a typed pointer instead), or a window applies its table past "
                      "WindowBuild::Build:\n  ${shown}")
endif()
message(STATUS "No source of ${count} finds a control by its name")
