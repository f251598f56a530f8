// The application's answers to the commands of the menu bar.
#include "resources/Resources.h"

#include "settings/Settings.h"
#include "app/Application.h"
#include "mainwindow/WMain.h"
#include "storage/Identifiers.h"
#include "healthreport/WSoftwareHealthReport.h"
#include "texts/Say1.h"
#include "texts/SayMe.h"
#include "texts/SayProject.h"
#include "dialogs/WAboutMe.h"
#include "dialogs/WAddLanguage.h"
#include "dialogs/WAddList.h"
#include "dialogs/WAddUserProfile.h"
#include "preferences/WUpdatesCheck.h"
#include "dialogs/WAppQuitConfirmation.h"
#include "dialogs/WFeatureRequiresConfiguration.h"
#include "dialogs/WGenericDialogues.h"
#include "dialogs/WSourceCodeGenerator.h"
#include "preferences/WManageConfiguration.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QUrl>

#include <functional>

namespace {
// Does nothing for a null window. Showing alone would leave an already open window behind the
// others, so it is also raised and given the focus.
void ShowWindow(QWidget* window) {
    if (!window) return;
    window->show();
    window->raise();
    window->activateWindow();
}

// Every change of the shown page goes through the main window's one switch, so that
// the toolbar mark and "CurrentPage" never fall out of step with the page.
void ShowPage(int page) { WMain::instance()->ShowPage(page); }

// Writes the guide for the current software language from the program's resources to a temporary
// PDF and hands that to the desktop's viewer. A language other than the two below opens nothing
// and still counts as handled. A file that can't be created or fully written ends in an exception,
// which passes through HandleMenuCommand to its caller.
bool OpenUserGuide() {
    const QString language = SayMe::SoftwareLanguage();
    QString document;
    if (language == u"deutsch")
        document = QStringLiteral("UserGuide_deutsch");
    else if (language == u"english")
        document = QStringLiteral("UserGuide_english");
    else
        return true;
    // A fresh identifier in each name lets the guide be opened again while a viewer still holds an
    // earlier copy; with a fixed name, NewOnly would refuse the second call.
    const QString path = QDir::temp().filePath(QStringLiteral("Ondr_UserGuide_") +
                                               CreateUniqueIdentifier(true, true, false) + QStringLiteral(".pdf"));
    QFile file(path);
    // A name nobody else can have prepared: the file must not exist yet.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw std::runtime_error("The user guide could not be written to the temporary folder.");
    const QByteArray bytes = Resources::Document(document);
    // The write may only fill the file's buffer, so the flush is part of the check: a full disk
    // can show up there although the byte count was right.
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error("The user guide could not be written to the temporary folder.");
    // Closed before the viewer is started, so that it finds a complete file that is no longer open
    // for writing here.
    file.close();
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    return true;
}

// Checks two preconditions in turn, the system mail account's address and then at least one list
// not marked internal. The first that fails shows its own window and gives false; true means that
// the assistant was shown.
bool OpenSourceCodeAssistant() {
    if (Settings::Text(SettingKey::SystemMailAccountAddress).isEmpty()) {
        WFeatureRequiresConfiguration::instance()->ShowMe(nullptr, {QStringLiteral("SystemMailAccountAddress")});
        return false;
    }
    bool ok = false;
    const auto rows = App().DBMailingLists.Select(QStringLiteral("SELECT Label FROM Lists WHERE InternalList = 'FALSE'"),
                                                  {}, &ok);
    // Needs both a query that succeeded and at least one row; otherwise the note below appears
    // instead of the assistant.
    if (ok && !rows.isEmpty()) {
        WSourceCodeGenerator::instance()->ShowWindow();
        return true;
    }
    WGenericOneButtonDialogue::instance()->ShowMe(WMain::instance(), SayProject::WindowImportantInformationHeadline(),
                                                  SayProject::WindowNotificationNoPublicListMessage(), Say1::Okay());
    return false;
}
}  // namespace

// Compares the name with the page table first, then with each single command. False comes from a
// confirmed quit and from a source code assistant that could not open; a name matched nowhere
// falls through to true.
bool Application::HandleMenuCommand(const QString& itemName) {
    // Item names to the numbers the main window's ShowPage takes: "MIDataExchange" switches to
    // page 8. No entry leads to page 7.
    static const QHash<QString, int> pages{
        {QStringLiteral("MIMailingsNew"), 1},     {QStringLiteral("MIProfilesManage"), 2},
        {QStringLiteral("MIListsManage"), 3},     {QStringLiteral("MIMailArchive"), 4},
        {QStringLiteral("MILanguagesManage"), 5}, {QStringLiteral("MIMailingsTemplates"), 6},
        {QStringLiteral("MIDataExchange"), 8},
    };
    // Tested with contains because value() gives 0 for an unknown name, and pages count from 1.
    if (pages.contains(itemName)) {
        ShowPage(pages.value(itemName));
        return true;
    }
    if (itemName == u"MIAppQuit") {
        // A declined confirmation counts as handled, and the quit sequence is never entered.
        if (!WAppQuitConfirmation::ConfirmQuit()) return true;
        RequestQuit();
        // Returned even when RequestQuit was stopped by a running task or by a window keeping its
        // input, so false does not prove that the program is ending.
        return false;
    }
    if (itemName == u"MIAssistanceAbout") {
        ShowWindow(WAboutMe::instance());
        return true;
    }
    if (itemName == u"MISoftwareHealthReport") {
        ShowWindow(WSoftwareHealthReport::instance());
        return true;
    }
    if (itemName == u"MIAssistanceUpdates") {
        WUpdatesCheck::ShowWindow();
        return true;
    }
    if (itemName == u"MIAssistanceWebHelp") {
        QDesktopServices::openUrl(WAboutMe::MakerPage(QStringLiteral("/Assistance/SoftwareCenter/")));
        return true;
    }
    if (itemName == u"MIMyPreferences") {
        WManageConfiguration::ShowWindow();
        return true;
    }
    if (itemName == u"MILanguagesNew") {
        ShowWindow(WAddLanguage::instance());
        return true;
    }
    if (itemName == u"MIProfilesAdd") {
        WAddUserProfile::instance()->ShowWindow();
        return true;
    }
    if (itemName == u"MIListsNew") {
        WAddList::instance()->ShowWindow();
        return true;
    }
    if (itemName == u"MIAssistanceDocumentation") return OpenUserGuide();
    if (itemName == u"MIListsCommandMails") return OpenSourceCodeAssistant();
    // The update window, the language editor and the subscriber and list
    // dialogs answer here once their windows exist.
    return true;
}
