cmake_minimum_required(VERSION 3.25)
# The profile writes check passes the real sources and refuses SQL that writes UserProfiles
# outside profilewrites/ProfileWrites, in each form such a statement takes (any letter case, a
# schema or placeholder before the table, the table quoted, the words split over string
# literals), and a REPLACE of the table even in the module; reads of the table, writes of
# other tables and the module's own writes pass.
set(check ${ONDRELO_SOURCE_DIR}/cmake/ProfileWritesCheck.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/PlantedSources.cmake)
check_work_folder(profile_writes_check dir)

check_passes_real_sources(${check})

# Runs the check on a tree that holds one planted file whose statement begins on line 4;
# sets RESULT and ERROR.
function(check_planted path content)
  check_planted_tree(${check} ${dir} ${path} "#include \"platform/Database.h\"\n\nbool Planted(Database& db) {\n${content}\n}\n")
  set(RESULT ${RESULT} PARENT_SCOPE)
  set(ERROR "${ERROR}" PARENT_SCOPE)
endfunction()

set(refused
    "    return db.Exec(QStringLiteral(\"INSERT INTO UserProfiles (EMailAddress) VALUES (?)\"), {address})\;"
    "    return db.Exec(QStringLiteral(\"insert or ignore into userprofiles (EMailAddress) VALUES (?)\"), {address})\;"
    "    return db.Exec(QStringLiteral(\"UPDATE UserProfiles SET Language = ? WHERE Language = ?\"), {to, from})\;"
    "    return db.Exec(QStringLiteral(\"UPDATE OR ABORT main.UserProfiles SET Language = ?\"), {to})\;"
    "    return db.Exec(QStringLiteral(\"UPDATE %1.UserProfiles SET Language = ?\").arg(alias), {to})\;"
    "    return db.Exec(QStringLiteral(\"UPDATE profiles . \\\"UserProfiles\\\" SET Language = ?\"), {to})\;"
    "    return db.Exec(QStringLiteral(\"DELETE FROM [UserProfiles] WHERE rowid = ?\"), {rowid})\;"
    "    return db.Exec(QStringLiteral(\"DELETE \"\n                                  \"FROM UserProfiles WHERE rowid = ?\"), {rowid})\;"
    "    return db.Exec(QStringLiteral(\"REPLACE INTO UserProfiles (EMailAddress) VALUES (?)\"), {address})\;"
    # What the text does not name is refused at run time, unless let through by hand.
    "    const Database::WatchedTableWrites byHand(db)\;\n    return db.Exec(QStringLiteral(\"DELETE FROM %1\").arg(table))\;")
foreach(content ${refused})
  check_planted(dialogs/Planted.cpp "${content}")
  if(RESULT EQUAL 0)
    message(FATAL_ERROR "The check let through:\n${content}")
  endif()
  if(NOT ERROR MATCHES "dialogs/Planted\\.cpp:4: ")
    message(FATAL_ERROR "The check refused without naming the place:\n${content}\n${ERROR}")
  endif()
endforeach()

# Fails with why unless the check refuses each content planted at path, naming its place.
function(expect_refused path why)
  foreach(content ${ARGN})
    check_planted(${path} "${content}")
    string(REPLACE "." "\\." place "${path}")
    if(RESULT EQUAL 0 OR NOT ERROR MATCHES "${place}:4: ")
      message(FATAL_ERROR "${why}:\n${content}\n${ERROR}")
    endif()
  endforeach()
endfunction()
# The samples of a new file go through the module as every profile does.
expect_refused(storage/SampleRecords.cpp "The check let the samples write the profiles by hand"
    "    return db.Exec(QStringLiteral(\"INSERT INTO UserProfiles (EMailAddress) VALUES (?)\"), {a})\;"
    "    return db.Exec(QStringLiteral(\"DELETE FROM UserProfiles WHERE rowid = ?\"), {rowid})\;"
    "    const Database::WatchedTableWrites byHand(db)\;")

# The profiles' table handed to a generic door that writes the rows of the table it is given,
# and a write whose table is built, where no door lives.
expect_refused(selfservice/Planted.cpp "The check let a door or a built table write the profiles"
    "    return SampleRecords::InsertRow(db, QStringLiteral(\"UserProfiles\"), {{QStringLiteral(\"EMailAddress\"), a}})\;"
    "    return RecordWrites::DeleteRow(db, QStringLiteral(\"UserProfiles\"), QStringLiteral(\"EMailAddress\"), a,\n                                   removed, nullptr)\;"
    "    return db.Exec(QStringLiteral(\"UPDATE %1 SET Language = ? WHERE Language = ?\").arg(table), {to, from})\;"
    "    return db.Exec(QStringLiteral(\"delete from \") + table, {})\;")
# A file attached by hand (past the guard's knowledge of which file it is), and the table
# renamed away or dropped: planted where command mails are handled, and in a door's file.
foreach(path selfservice/Planted.cpp storage/SampleRecords.cpp)
  expect_refused(${path} "The check let an attach by hand, a rename or a drop of the profiles' table through"
      "    return db.Exec(QStringLiteral(\"ATTACH DATABASE ? AS p KEY ?\"), {file, key})\;"
      "    return db.Exec(QStringLiteral(\"attach '\") + file + QStringLiteral(\"' as p\"))\;"
      "    return db.Exec(QStringLiteral(\"ATTACH \") + file)\;"
      "    return db.Exec(QStringLiteral(\"ALTER TABLE UserProfiles RENAME TO Away\"))\;"
      "    return db.Exec(QStringLiteral(\"alter table p.\\\"UserProfiles\\\" add column Note\"))\;"
      "    return db.Exec(QStringLiteral(\"DROP TABLE UserProfiles\"))\;"
      "    return db.Exec(QStringLiteral(\"DROP TABLE IF EXISTS main.UserProfiles\"))\;")
endforeach()
# A door's own file builds its statement from the table it is given.
check_planted(records/RecordWrites.cpp
              "    return db.Exec(QStringLiteral(\"DELETE FROM %1 WHERE %2 = ?\").arg(table, keyColumn), {key})\;")
if(NOT RESULT EQUAL 0)
  message(FATAL_ERROR "The check refused a door's own statement: ${ERROR}")
endif()

# The module itself replaces no row on a conflict either.
expect_refused(profilewrites/ProfileWrites.cpp "The check let the module replace a profile on a conflict"
    "    return db.Exec(QStringLiteral(\"INSERT OR REPLACE INTO UserProfiles (EMailAddress) VALUES (?)\"), {a})\;"
    "    return db.Exec(QStringLiteral(\"update or replace UserProfiles SET EMailAddress = ?\"), {a})\;")

set(passed
    "    return db.Exec(QStringLiteral(\"SELECT EMailAddress FROM UserProfiles WHERE rowid = ?\"), {rowid})\;"
    "    return db.Exec(QStringLiteral(\"DELETE FROM Lists WHERE Label = ?\"), {label})\;"
    "    return db.Exec(QStringLiteral(\"UPDATE UserProfilesArchive SET Note = ?\"), {note})\;"
    "    return db.Exec(QStringLiteral(\"UPDATE %1.Lists SET Description = ?\").arg(alias), {text})\;"
    "    return db.Exec(QStringLiteral(\"SELECT count(*) FROM %1\").arg(table), {})\;"
    "    return RecordQueries::HasRows(db, QStringLiteral(\"UserProfiles\"), any, nullptr)\;"
    "    return db.Exec(QStringLiteral(\"INSERT OR REPLACE INTO HandledMails (Mailbox) VALUES (?)\"), {box})\;"
    "    return db.Exec(QStringLiteral(\"ALTER TABLE Journal ADD COLUMN Reply VARCHAR\"))\;"
    "    return db.Exec(QStringLiteral(\"DROP TABLE IF EXISTS UserProfilesArchive\"))\;"
    "    // The files attached by the unit, and those it attaches to the copy.\n    return db.AttachCopy(file, key, alias)\;"
    "    // The profiles are updated by ProfileWrites; UserProfiles.db holds them.\n    return true\;")
foreach(content ${passed})
  check_planted(dialogs/Planted.cpp "${content}")
  if(NOT RESULT EQUAL 0)
    message(FATAL_ERROR "The check refused:\n${content}\n${ERROR}")
  endif()
endforeach()
check_planted(profilewrites/ProfileWrites.cpp
              "    return db.Exec(QStringLiteral(\"INSERT INTO UserProfiles (EMailAddress) VALUES (?)\"), {a}) &&\n"
              "           db.Exec(QStringLiteral(\"UPDATE %1.UserProfiles SET Language = ?\").arg(alias), {to}) &&\n"
              "           db.Exec(QStringLiteral(\"DELETE FROM UserProfiles WHERE rowid = ?\"), {rowid})\;")
if(NOT RESULT EQUAL 0)
  message(FATAL_ERROR "The check refused the module's own writes: ${ERROR}")
endif()
file(REMOVE_RECURSE ${dir})
message(STATUS "The profile writes check passes the sources and refuses each planted write")
