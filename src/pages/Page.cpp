/*
 * Gives the main window's pages their shared identity and binding. PageName and Caption both
 * derive from the subclass's PageId, while Setup connects the page's handlers to the controls in
 * the registry. The registry and the DBStatus dictionary are held by reference, so the pages work
 * on the same state and both objects must outlive them.
 */
#include "pages/Page.h"

#include "pages/WMainTexts.h"
#include "windowing/EventBinding.h"

namespace DBStatusKey {
// Written out by hand, so a key added to the header has to be added here as well, or callers that
// go through All will miss it.
QStringList All() {
    return {QString::fromLatin1(DBKeyFieldTabUserProfiles),    QString::fromLatin1(DBKeyFieldTabLists),
            QString::fromLatin1(DBKeyFieldTabArchive),         QString::fromLatin1(DBKeyFieldTabLanguages),
            QString::fromLatin1(DBKeyFieldTabTemplates),       QString::fromLatin1(DBKeyFieldTabScheduler),
            QString::fromLatin1(SelectedEntryTabUserProfiles), QString::fromLatin1(SelectedEntryTabLists),
            QString::fromLatin1(SelectedEntryTabArchive),      QString::fromLatin1(SelectedEntryTabLanguages),
            QString::fromLatin1(SelectedEntryTabTemplates),    QString::fromLatin1(SelectedEntryTabScheduler),
            QString::fromLatin1(UnsavedActionsTabMailing),     QString::fromLatin1(UnsavedActionsTabUserProfiles),
            QString::fromLatin1(UnsavedActionsTabLists),       QString::fromLatin1(UnsavedActionsTabLanguages),
            QString::fromLatin1(UnsavedActionsTabTemplates),   QString::fromLatin1(UnsavedActionsTabScheduler),
            QString::fromLatin1(MailingHasRecipients)};
}
}  // namespace DBStatusKey

Page::Page(ControlRegistry& registry, Dictionary& dbStatus, QObject* parent)
    : QObject(parent), m_registry(registry), m_dbStatus(dbStatus) {}

// PageId is pure virtual, so this and Caption may be called only once the subclass is constructed,
// not from Page's constructor. The names do not always match the enumerators: MailingLists gives
// "TabLists".
QString Page::PageName() const {
    switch (PageId()) {
    case MainPage::Start: break;
    case MainPage::Mailings: return QStringLiteral("TabMailing");
    case MainPage::UserProfiles: return QStringLiteral("TabUserProfiles");
    case MainPage::MailingLists: return QStringLiteral("TabLists");
    case MainPage::MailingArchive: return QStringLiteral("TabArchive");
    case MainPage::Languages: return QStringLiteral("TabLanguages");
    case MainPage::Templates: return QStringLiteral("TabTemplates");
    case MainPage::Scheduler: return QStringLiteral("TabScheduler");
    case MainPage::DataExchange: return QStringLiteral("TabDataExchange");
    }
    return QString();
}

// The text numbers run one ahead of the enum values: Templates is 6 and takes SayTab7. A value
// outside the enum gives an empty caption.
QString Page::Caption(const QString& language) const {
    switch (PageId()) {
    case MainPage::Start: return WMainTexts::SayTab1(language);
    case MainPage::Mailings: return WMainTexts::SayTab2(language);
    case MainPage::UserProfiles: return WMainTexts::SayTab3(language);
    case MainPage::MailingLists: return WMainTexts::SayTab4(language);
    case MainPage::MailingArchive: return WMainTexts::SayTab5(language);
    case MainPage::Languages: return WMainTexts::SayTab6(language);
    case MainPage::Templates: return WMainTexts::SayTab7(language);
    case MainPage::Scheduler: return WMainTexts::SayTab8(language);
    case MainPage::DataExchange: return WMainTexts::SayTab9(language);
    }
    return QString();
}

// A subclass that overrides Setup has to call this one too, or bind by itself; otherwise its
// handlers stay unconnected.
QStringList Page::Setup() { return EventBinding::Bind(this, m_registry); }
