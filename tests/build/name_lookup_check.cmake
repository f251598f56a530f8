cmake_minimum_required(VERSION 3.25)
# The name look-up check passes the real sources and refuses a source outside the applier
# that finds a control or background object by its name or compares an object's name, in
# each form such a look-up or comparison takes; look-ups by type, an object's own helper
# found by its private "__" marker, a name held without being compared, and the applier's
# own look-ups pass.
set(check ${ONDRELO_SOURCE_DIR}/cmake/NameLookupCheck.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/PlantedSources.cmake)
check_work_folder(name_lookup_check dir)

check_passes_real_sources(${check})

# Runs the check on a tree that holds one planted file; sets RESULT and ERROR.
function(check_planted path content)
  check_planted_tree(${check} ${dir} ${path} "#include <QWidget>\n\nvoid Planted(QWidget* window) {\n${content}\n}\n")
  set(RESULT ${RESULT} PARENT_SCOPE)
  set(ERROR "${ERROR}" PARENT_SCOPE)
endfunction()

# Each finds a control or background object by its name, or compares an object's name (the
# planted line, or the first of them, is line 4).
set(refused
    "    window->findChild<QAbstractButton*>(QStringLiteral(\"BBCheckConnectionPOP\"))->setText(QString())\;"
    "    auto* b = window->findChild<QAbstractButton*>(QString::fromLatin1(row->button))\;"
    "    auto* b = window->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly)\;"
    "    const auto all = window->findChildren<QTimer*>(u\"TimerThreadSendMailing\"_s)\;"
    "    auto* b = window  ->  findChild < QLabel * > (\n        \"Tab2STStatus\")\;"
    "    auto* t = qobject_cast<QTimer*>(main->Lookup(QStringLiteral(\"TimerThreadSelfServiceScheduler\")))\;"
    "    auto* t = m_controls.Lookup(QString::fromLatin1(name))\;"
    "    auto* t = controls . Lookup (name)\;"
    "    PaintSign(g, Registry().Find<BevelButton>(QStringLiteral(\"BBSaveRecord\")))\;"
    "    auto* plus = registry.Find<BevelButton>(stem + QStringLiteral(\"Plus\"))\;"
    "    auto find = [&](const QString& name) { return controls->Find<QWidget>(prefix + name)\; }\;"
    "    auto* pages = m_controls . Find\n        < PagePanel > (QStringLiteral(\"PPContents\"))\;"
    "    for (QAction* a : actions()) if (a->objectName() == name) return a\;"
    "    if (widget->window()->objectName () != QStringLiteral(\"WMain\")) return\;"
    "    if (name == items.at(i)->objectName()) return i\;"
    # ... compared by compare, as a member or through QString::compare,
    "    if (item->objectName().compare(QStringLiteral(\"BBSave\")) == 0) return\;"
    "    if (item -> objectName ( ) . compare (name, Qt::CaseInsensitive) == 0) return\;"
    "    if (QString::compare(item->objectName(), name, Qt::CaseInsensitive) == 0) return\;"
    # ... or held in a variable that the function compares further on.
    "    const QString name = item->objectName()\;\n    if (name == QStringLiteral(\"BBSave\")) return\;"
    "    QString shown(window()->objectName())\;\n    if (QStringLiteral(\"WMain\") != shown) return\;"
    "    const auto held{objectName()}\;\n    for (int i = 0\; i < 3\; ++i)\n        if (held.compare(u\"Tab2\") == 0) return\;"
    "    const QString own = objectName()\;\n    if (QString::compare(label, own) == 0) return\;")
foreach(content ${refused})
  check_planted(mainwindow/Planted.cpp "${content}")
  if(RESULT EQUAL 0)
    message(FATAL_ERROR "The check let through:\n${content}")
  endif()
  if(NOT ERROR MATCHES "mainwindow/Planted\\.cpp:4: ")
    message(FATAL_ERROR "The check refused without naming the place:\n${content}\n${ERROR}")
  endif()
endforeach()

# A page switches the main window's page by its typed id, never by a toolbar item's name;
# the main window acts on its own toolbar's items by their names.
check_planted(pages/Planted.cpp "    PageServices::SwitchToolbarItem(QStringLiteral(\"TINewLetter\"))\;")
if(RESULT EQUAL 0 OR NOT ERROR MATCHES "pages/Planted\\.cpp:4: ")
  message(FATAL_ERROR "The check let through a page switch by a toolbar item's name: ${ERROR}")
endif()
check_planted(mainwindow/Planted.cpp "    window->SwitchToolbarItem(itemName)\;")
if(NOT RESULT EQUAL 0)
  message(FATAL_ERROR "The check refused the main window's own toolbar switch: ${ERROR}")
endif()

# A window is built by the one call that makes, places and binds its table; it applies no
# table itself, nor do the preferences window and the main window, built from several
# tables by the same call.
foreach(path dialogs/Planted.cpp preferences/WManageConfiguration.cpp preferences/WManageConfigurationServers.cpp
        mainwindow/WMain.cpp mainwindow/WMainFrame.cpp)
  foreach(content
      "    ControlTable::Apply(m_controls, AddListControls::Table())\;"
      "    ControlTable::ApplyFocusOrder(this)\;"
      "    ControlTable::ApplyFragment(m_controls, MailingEditorControls::Table(), \"GB1\", 4)\;")
    check_planted(${path} "${content}")
    string(REPLACE "." "\\." shownPath "${path}")
    if(RESULT EQUAL 0 OR NOT ERROR MATCHES "${shownPath}:4: ")
      message(FATAL_ERROR "The check let through a window that applies its table itself:\n${path}: ${content}\n${ERROR}")
    endif()
  endforeach()
endforeach()

# By type, a helper's private marker, functions that only share the word, and a name held
# and handed on but compared nowhere in its function (a variable of the same name that another
# function compares is not the held one).
set(passed
    "    const auto pages = window->findChildren<Page*>(QString(), Qt::FindDirectChildrenOnly)\;"
    "    for (QPushButton* button : window->findChildren<QPushButton*>()) button->setDefault(false)\;"
    "    const auto direct = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)\;"
    "    auto* hooks = window->findChild<QObject*>(QStringLiteral(\"__eventHooks\"), Qt::FindDirectChildrenOnly)\;"
    "    const QString text = Lookup(test, \"POPErrorCode\", absent)\;"
    "    const auto found = AddressLookup(db, address)\;"
    "    const QString* value = values.Find(token)\;"
    "    const auto* row = FindRow<ControlSpec>(rows, key)\;"
    "    const auto* spec = TableFind<ControlSpec>(rows, key)\;"
    "    ControlTable::ForEachControl(registry, table, [](const ControlSpec&, QWidget* control) { control->hide()\; })\;"
    "    names << item->objectName()\;"
    "    const QString name = item->objectName()\;\n    names << name\;"
    "    const QString name = item->objectName()\;\n    m_named.insert(name, item)\;\n}\n\nbool Other(const QString& name) {\n    return name == QStringLiteral(\"TIAddSource\")\;"
    "    window->setObjectName(name)\;\n    if (name == QStringLiteral(\"WMain\")) return\;"
    "    WindowBuild::Build(this, Registry(), m_ui, [&] { KeepProceed(m_ui.BBAction1)\; })\;"
    "    PageServices::ShowMainPage(MainPage::Mailings)\;")
foreach(content ${passed})
  check_planted(widgets/Planted.cpp "${content}")
  if(NOT RESULT EQUAL 0)
    message(FATAL_ERROR "The check refused:\n${content}\n${ERROR}")
  endif()
endforeach()

# The applier builds and binds a window by the names of its table.
check_planted(windowing/Planted.cpp
              "    auto* control = registry.Lookup(name)\;\n    window->findChild<QWidget*>(name)\;\n    registry.Find<QWidget>(name)\;")
if(NOT RESULT EQUAL 0)
  message(FATAL_ERROR "The check refused the applier's own look-ups: ${ERROR}")
endif()
file(REMOVE_RECURSE ${dir})
message(STATUS "The name look-up check passes the sources and refuses each planted look-up")
