#pragma once
// The common part of the main window's pages. A page is a QObject that owns its
// controls' behaviour: the handlers of their events (slots named after the control and
// the event, bound by name once the page's table is applied), its share of the
// window's DBStatus, and a Setup() that prepares its controls. The window keeps the
// frame and the controls themselves (made from the pages' tables) and hands each page
// the pointers of its table (`ui`).
#include "pages/MainPage.h"
#include "settings/AppState.h"
#include "windowing/ControlTable.h"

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

// The window's page operations (pages/RecordPages.h), which reach a page by its MainPage.
namespace RecordPages {
// The pages that RefreshTabs reloads, named at the call: {.userProfiles = true, .archive = true}.
struct Flags {
    bool mailing = false, userProfiles = false, lists = false, archive = false, languages = false,
         templates = false, scheduler = false, dataExchange = false;
    // After a long task that changed many rows (an import, a self-service run): the lists
    // that pages read aside are read aside again (RecordPage::RefreshAside).
    bool readAside = false;
    // A change that altered no row of the profile list but the choices of its form (a list
    // or language added, a language renamed or deleted with its replacement): the profile
    // page keeps its rows and refills its form (RecordPage::RefreshChoices). Ignored when
    // userProfiles is set.
    bool userProfileChoices = false;
    // Pages 2 to 9, as the window reloads them when it opens.
    static constexpr Flags AllPages() {
        return {.mailing = true, .userProfiles = true, .lists = true, .archive = true, .languages = true,
                .templates = true, .scheduler = true, .dataExchange = true};
    }
};
// How far ResetTabForm empties a page's form. Only the mailings page tells the two
// apart: Complete also empties the composed mailing and clears its unsaved flag.
enum class FormReset { Choices, Complete };

// The labels of languages, lists or templates changed in the files while forms may hold
// one of them. When from is set, what the stored records held as from moved to to; every
// form takes the same move, so a form kept over it saves what the change wrote.
struct LabelsChanged {
    enum class Table { Languages, Lists, Templates };
    // Rename: every record that carried from carries to (a relabel, a language deleted with
    // its replacement). Merge: the profiles' subscriptions of from moved to to (the list from
    // stays). Copy: the profiles subscribed to from are subscribed to to as well.
    enum class Move { Rename, Merge, Copy };
    Table table = Table::Languages;
    QString from, to;
    Move move = Move::Rename;
    // Whether a label of the table moved.
    bool Moved(Table of) const { return table == of && !from.isEmpty() && !to.isEmpty() && from != to; }
    // Whether a single choice of the table (a scheduled mailing's, a mailing's) follows:
    // merges and copies change only the profiles' subscriptions.
    bool MovesChoice(Table of) const { return Moved(of) && move == Move::Rename; }
};
}  // namespace RecordPages

class Page : public QObject {
    Q_OBJECT
public:
    Page(ControlRegistry& registry, Dictionary& dbStatus, QObject* parent);

    // Prepares the page's controls and binds its handlers; runs once, after every
    // table of the window was applied. Returns the handlers that could not be bound.
    virtual QStringList Setup();

    // The page's typed id, by which the window's page operations reach it.
    virtual MainPage PageId() const = 0;
    // The page's name in the log lines of those operations ("TabMailing", "TabUserProfiles",
    // ... "TabDataExchange"); empty for the start page, which they leave alone.
    QString PageName() const;
    // The page's name as the window's toolbar shows it ("User Profiles"), in the language
    // given (none: the interface language's).
    QString Caption(const QString& language = QString()) const;
    // The page's branch of ResetTabForm; a page without a form to reset changes nothing.
    virtual void ResetTabForm(RecordPages::FormReset /*how*/) {}
    // The labels of a table changed in the files (RefreshTabs tells every page before the
    // flagged ones refresh): a chosen label that moved becomes its new label, so that the
    // page's refresh keeps it; a page whose choices no refresh refills refills them here.
    virtual void FollowLabels(const RecordPages::LabelsChanged& /*change*/) {}

protected:
    ControlRegistry& Controls() const { return m_registry; }
    Dictionary& DBStatus() const { return m_dbStatus; }

private:
    ControlRegistry& m_registry;
    Dictionary& m_dbStatus;
};
