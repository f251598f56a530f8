#pragma once
// The common part of the main window's pages. A page is a QObject that owns its
// controls' behaviour: the handlers of their events (slots named after the control and
// the event, bound by name once the page's table is applied), its share of the
// window's DBStatus, and a Setup() that prepares its controls. The window keeps the
// frame and the controls themselves (made from the pages' tables) and hands each page
// the pointers of its table (`ui`).
#include "settings/AppState.h"
#include "platform/gui/ControlTable.h"

#include <QObject>
#include <QStringList>

// The keys of the main window's DBStatus, the edit state of the record pages; each
// page names its own share (its StatusKeys()).
namespace DBStatusKey {
inline constexpr const char* DBKeyFieldTabUserProfiles = "DBKeyFieldTabUserProfiles";
inline constexpr const char* DBKeyFieldTabLists = "DBKeyFieldTabLists";
inline constexpr const char* DBKeyFieldTabArchive = "DBKeyFieldTabArchive";
inline constexpr const char* DBKeyFieldTabLanguages = "DBKeyFieldTabLanguages";
inline constexpr const char* DBKeyFieldTabTemplates = "DBKeyFieldTabTemplates";
inline constexpr const char* DBKeyFieldTabScheduler = "DBKeyFieldTabScheduler";
inline constexpr const char* SelectedEntryTabUserProfiles = "SelectedEntryTabUserProfiles";
inline constexpr const char* SelectedEntryTabLists = "SelectedEntryTabLists";
inline constexpr const char* SelectedEntryTabArchive = "SelectedEntryTabArchive";
inline constexpr const char* SelectedEntryTabLanguages = "SelectedEntryTabLanguages";
inline constexpr const char* SelectedEntryTabTemplates = "SelectedEntryTabTemplates";
inline constexpr const char* SelectedEntryTabScheduler = "SelectedEntryTabScheduler";
inline constexpr const char* UnsavedActionsTabMailing = "UnsavedActionsTabMailing";
inline constexpr const char* UnsavedActionsTabUserProfiles = "UnsavedActionsTabUserProfiles";
inline constexpr const char* UnsavedActionsTabLists = "UnsavedActionsTabLists";
inline constexpr const char* UnsavedActionsTabLanguages = "UnsavedActionsTabLanguages";
inline constexpr const char* UnsavedActionsTabTemplates = "UnsavedActionsTabTemplates";
inline constexpr const char* UnsavedActionsTabScheduler = "UnsavedActionsTabScheduler";
inline constexpr const char* MailingHasRecipients = "MailingHasRecipients";
// Every key above, in this order.
QStringList All();
}  // namespace DBStatusKey

class Page : public QObject {
    Q_OBJECT
public:
    Page(ControlRegistry& registry, Dictionary& dbStatus, QObject* parent);

    // Prepares the page's controls and binds its handlers; runs once, after every
    // table of the window was applied. Returns the handlers that could not be bound.
    virtual QStringList Setup();

protected:
    ControlRegistry& Controls() const { return m_registry; }
    Dictionary& DBStatus() const { return m_dbStatus; }

private:
    ControlRegistry& m_registry;
    Dictionary& m_dbStatus;
};
