cmake_minimum_required(VERSION 3.25)
# Profiles are written in one place: profilewrites/ProfileWrites. Its operations are
# the only SQL that inserts, updates or deletes rows of UserProfiles, so that what a write
# changes is known where the held rows of the profile list learn of it. Refused elsewhere, in
# any letter case, with the table named plainly, quoted or after a schema (an attached file's
# alias, or a placeholder such as %1), and with the words split over string literals:
#  - INSERT INTO UserProfiles, INSERT OR <conflict> INTO UserProfiles,
#  - UPDATE UserProfiles, UPDATE OR <conflict> UserProfiles,
#  - DELETE FROM UserProfiles.
# A REPLACE of the table (REPLACE INTO, INSERT OR REPLACE INTO, UPDATE OR REPLACE) is
# refused in the module too: the rows it deletes on a conflict are not reported (every
# connection refuses it as well). So are, everywhere, an ALTER TABLE and a DROP TABLE of
# UserProfiles (a table renamed away would be written past every guard), and an ATTACH
# written out anywhere but in database/Database (Database::Attach and
# Database::AttachCopy attach files as the guard knows them).
# What the text does not show (a table name held in a variable or built with %1) every
# connection refuses at run time, unless the write holds Database::WatchedTableWrites: that
# name is refused outside the module (and database/Database). So that the text shows it
# wherever it can, the check refuses besides:
#  - the profiles' table handed by name to a generic door that writes rows of the table it
#    is given (a call such as InsertRow(db, "UserProfiles", ...) or DeleteRow(...)),
#  - a write whose table is built (a placeholder such as %1, or a text joined to the
#    statement), except in the generic doors' own files listed below.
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
set(permit "(^|[^A-Z0-9_])WATCHEDTABLEWRITES([^A-Z0-9_]|$)")
set(writeWords "(INSERT${sep}(OR${sep}[A-Z]+${sep})?INTO|REPLACE${sep}INTO|UPDATE(${sep}OR${sep}[A-Z]+)?|DELETE${sep}FROM)")
set(schemaChange "(^|[^A-Z0-9_])(ALTER${sep}TABLE|DROP${sep}TABLE(${sep}IF${sep}EXISTS)?)${target}")
# ATTACH [DATABASE] followed by a file: bound, quoted, a placeholder, an expression, or a joined text.
set(handAttach "(^|[^A-Z0-9_])ATTACH(${sep}DATABASE([^A-Z0-9_]|$)|${sep}[?':%(]|[ \t]*\"${opt}[)]?${opt}[+])")
# The profiles' table named to a call of a writing door, before the statement's end.
set(doorWrite "(^|[^A-Z0-9_])(INSERT|DELETE|UPDATE|REPLACE|REMOVE|WRITE)[A-Z0-9_]*${opt}[(][^;]*\"USERPROFILES\"")
# A write of a table built: "... %1 ..." (not the schema of %1.Table) or "... " + name.
set(builtWrite "(^|[^A-Z0-9_])${writeWords}(${sep}%[0-9]+[ \t]*[^. \t0-9]|[ \t]*\"${opt}[)]?${opt}[+])")
# The generic doors, which write the table they are given (the connection refuses the
# profiles' table there at run time).
set(doors "records/RecordWrites.cpp" "storage/SampleRecords.cpp" "storage/MyIdentity.cpp"
          "storage/ArchiveRecipientNotes.cpp" "htmleditor/ProjectFile.cpp")

set(offences "")
set(count 0)
foreach(source ${sources})
  file(RELATIVE_PATH shownPath ${CHECK_ROOT} ${source})
  math(EXPR count "${count} + 1")
  file(READ ${source} full)
  string(TOUPPER "${full}" upper)
  # The names of the patterns that apply (each a variable: CMake's expressions hold at most
  # nine groups, so each is matched on its own).
  if(shownPath MATCHES "^profilewrites/ProfileWrites\\.(cpp|h)$")
    set(patterns replaceWrite schemaChange handAttach)
  elseif(shownPath MATCHES "^database/Database\\.(cpp|h)$")
    set(patterns anyWrite schemaChange)
  elseif(shownPath IN_LIST doors)
    set(patterns anyWrite permit doorWrite schemaChange handAttach)
  else()
    set(patterns anyWrite permit doorWrite builtWrite schemaChange handAttach)
  endif()
  foreach(name ${patterns})
  set(pattern "${${name}}")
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
endforeach()

if(offences)
  list(JOIN offences "\n  " shown)
  message(FATAL_ERROR "UserProfiles is written outside profilewrites/ProfileWrites (use its operations), "
                      "replaced on a conflict, altered or dropped, its writes let through by hand, or a file "
                      "attached by hand (use Database::Attach or Database::AttachCopy):\n  ${shown}")
endif()
message(STATUS "No source of ${count} writes UserProfiles outside profilewrites/ProfileWrites")
