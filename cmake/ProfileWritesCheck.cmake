cmake_minimum_required(VERSION 3.25)
# Profiles are written in one place: records/ProfileWrites. Its operations are the only
# SQL that inserts, updates or deletes rows of UserProfiles, so that what a write changes
# is known where the held rows of the profile list learn of it. Refused elsewhere, in any
# letter case, with the table named plainly, quoted or after a schema (an attached file's
# alias, or a placeholder such as %1), and with the words split over string literals:
#  - INSERT INTO UserProfiles, INSERT OR <conflict> INTO UserProfiles,
#  - UPDATE UserProfiles, UPDATE OR <conflict> UserProfiles,
#  - DELETE FROM UserProfiles.
# A REPLACE of the table (REPLACE INTO, INSERT OR REPLACE INTO, UPDATE OR REPLACE) is
# refused in the module too: the rows it deletes on a conflict are not reported (the
# connection refuses it on the table it watches as well). The sample profiles of a file
# being made (storage/SampleRecords.cpp, below the module's layer) are the one plain
# INSERT INTO allowed outside it.
# What the text does not show (a table name held in a variable or built with %1) the
# connection that watches the table refuses at run time, unless the write holds
# Database::WatchedTableWrites: that name is refused outside the module (and platform/Database).
# CHECK_ROOT: the source tree to check (the project's src/). Fails naming each offending
# place as file:line.
if(NOT CHECK_ROOT)
  message(FATAL_ERROR "CHECK_ROOT is not set")
endif()
file(GLOB_RECURSE sources ${CHECK_ROOT}/*.cpp ${CHECK_ROOT}/*.h ${CHECK_ROOT}/*.inc)

# Between the words: white space, or the quotes that end one string literal and begin the next
# (or quote a name in one, escaped).
set(sep "[ \t\r\n\"\\]+")
set(opt "[ \t\r\n\"\\]*")
set(target "${sep}(([A-Z_][A-Z0-9_]*|%[0-9])${opt}\\.${opt})?[\"`[]?USERPROFILES([^A-Z0-9_]|$)")
set(anyWrite "(^|[^A-Z0-9_])(INSERT${sep}(OR${sep}[A-Z]+${sep})?INTO|REPLACE${sep}INTO|UPDATE(${sep}OR${sep}[A-Z]+)?|DELETE${sep}FROM)${target}")
set(replaceWrite "(^|[^A-Z0-9_])(INSERT${sep}OR${sep}REPLACE${sep}INTO|REPLACE${sep}INTO|UPDATE${sep}OR${sep}REPLACE)${target}")
set(notInsert "(^|[^A-Z0-9_])(INSERT${sep}OR${sep}[A-Z]+${sep}INTO|REPLACE${sep}INTO|UPDATE(${sep}OR${sep}[A-Z]+)?|DELETE${sep}FROM)${target}")
set(permit "(^|[^A-Z0-9_])WATCHEDTABLEWRITES([^A-Z0-9_]|$)")

set(offences "")
set(count 0)
foreach(source ${sources})
  file(RELATIVE_PATH shownPath ${CHECK_ROOT} ${source})
  math(EXPR count "${count} + 1")
  file(READ ${source} full)
  string(TOUPPER "${full}" upper)
  if(shownPath MATCHES "^records/ProfileWrites\\.(cpp|h)$")
    set(pattern "${replaceWrite}")
  elseif(shownPath MATCHES "^platform/Database\\.(cpp|h)$")
    set(pattern "${anyWrite}")
  elseif(shownPath STREQUAL "storage/SampleRecords.cpp")
    set(pattern "${notInsert}|${permit}")
  else()
    set(pattern "${anyWrite}|${permit}")
  endif()
  set(rest "${upper}")
  set(offset 0)
  string(REGEX MATCH "${pattern}" found "${rest}")
  while(found)
    string(FIND "${rest}" "${found}" at)
    math(EXPR position "${offset} + ${at}")
    string(SUBSTRING "${upper}" 0 ${position} before)
    string(REGEX REPLACE "[^\n]" "" newlines "${before}")
    string(LENGTH "${newlines}" line)
    # The match may begin with the character before the statement's first word, or with
    # the line break before it.
    string(SUBSTRING "${found}" 0 1 first)
    if(first STREQUAL "\n")
      math(EXPR line "${line} + 1")
    endif()
    math(EXPR line "${line} + 1")
    string(LENGTH "${found}" length)
    string(SUBSTRING "${full}" ${position} ${length} written)
    string(REGEX REPLACE "[ \t\r\n\"]+" " " shown "${written}")
    string(STRIP "${shown}" shown)
    string(REPLACE ";" "" shown "${shown}")
    list(APPEND offences "${shownPath}:${line}: ${shown}")
    math(EXPR cut "${at} + ${length}")
    string(SUBSTRING "${rest}" ${cut} -1 rest)
    math(EXPR offset "${position} + ${length}")
    string(REGEX MATCH "${pattern}" found "${rest}")
  endwhile()
endforeach()

if(offences)
  list(JOIN offences "\n  " shown)
  message(FATAL_ERROR "UserProfiles is written outside records/ProfileWrites (use its operations), "
                      "replaced on a conflict, or its writes let through by hand:\n  ${shown}")
endif()
message(STATUS "No source of ${count} writes UserProfiles outside records/ProfileWrites")
