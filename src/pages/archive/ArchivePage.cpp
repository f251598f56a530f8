#include "pages/archive/ArchivePage.h"

#include "pages/TaskMenus.h"
#include "pages/WMainTexts.h"
#include "texts/SayProject.h"

ArchivePage::ArchivePage(const ArchivePageControls& controls, ControlRegistry& registry, Dictionary& dbStatus, QObject* parent)
    : Page(registry, dbStatus, parent), ui(controls) {
    setObjectName(QStringLiteral("ArchivePage"));
}

QStringList ArchivePage::StatusKeys() {
    return {QString::fromLatin1(DBStatusKey::DBKeyFieldTabArchive), QString::fromLatin1(DBStatusKey::SelectedEntryTabArchive)};
}

QStringList ArchivePage::Setup() { return Page::Setup(); }

// Handlers whose behaviour comes with the page's own subsystem do nothing until then
// (and report an event as not handled).
void ArchivePage::Tab5LBRecords_Open(Listbox* /*control*/) {}
bool ArchivePage::Tab5LBRecords_CellBackgroundPaint(Listbox* /*control*/, QPainter& /*g*/, int /*row*/, int /*column*/) { return false; }
bool ArchivePage::Tab5LBRecords_CellClick(Listbox* /*control*/, int /*row*/, int /*column*/, int /*x*/, int /*y*/) { return false; }
bool ArchivePage::Tab5LBRecords_CellTextPaint(Listbox* /*control*/, QPainter& /*g*/, int /*row*/, int /*column*/, int /*x*/, int /*y*/) { return false; }
void ArchivePage::Tab5LBRecords_KeyUp(Listbox* /*control*/, const QString& /*key*/) {}
void ArchivePage::Tab5LBRecords_Change(Listbox* /*control*/) {}
void ArchivePage::Tab5LBRecords_MouseExit(Listbox* /*control*/) {}
void ArchivePage::Tab5LBRecords_MouseEnter(Listbox* /*control*/) {}
bool ArchivePage::Tab5LBRecords_ContextualMenuAction(Listbox* /*control*/, QAction* /*item*/) { return false; }
bool ArchivePage::Tab5LBRecords_ConstructContextualMenu(Listbox* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
void ArchivePage::Tab5LBRecords_DoubleClick(Listbox* /*control*/) {}
void ArchivePage::Tab5BBDeleteRecords_Action(BevelButton* /*control*/) {}
void ArchivePage::Tab5BBTasks_Action(BevelButton* /*control*/, QAction* /*item*/) {}
void ArchivePage::Tab5BBTasks_Open(BevelButton* /*control*/) {}
void ArchivePage::Tab5BBPreviewHTML_Action(BevelButton* /*control*/) {}
