#include "pages/start/StartPage.h"

#include "pages/PageServices.h"
#include "widgets/TaskMenus.h"
#include "pages/WMainTexts.h"
#include "preferences/WManageConfiguration.h"
#include "settings/AppState.h"
#include "settings/Settings.h"
#include "texts/SayProject.h"



StartPage::StartPage(const StartPageControls& controls, PagePanel* pages, ControlRegistry& registry, Dictionary& dbStatus,
                     QObject* parent)
    : Page(registry, dbStatus, parent), ui(controls), m_pages(pages) {
    setObjectName(QStringLiteral("StartPage"));
}

QStringList StartPage::StatusKeys() {
    return {};
}

QStringList StartPage::Setup() { return Page::Setup(); }

// The quick buttons: the page panel first, then the toolbar's switch; nothing else.
void StartPage::Tab1BBMailings_Action(BevelButton* /*control*/) { ShowQuickPage(MainPage::Mailings); }
void StartPage::Tab1BBUsers_Action(BevelButton* /*control*/) { ShowQuickPage(MainPage::UserProfiles); }
void StartPage::Tab1BBTemplates_Action(BevelButton* /*control*/) { ShowQuickPage(MainPage::Templates); }

void StartPage::ShowQuickPage(MainPage page) {
    if (m_pages) m_pages->setCurrentIndex(int(page));
    PageServices::ShowMainPage(page);
}

void StartPage::Tab1BBRemoteListManagement_Open(BevelButton* /*control*/) { FollowSelfServiceStatus(); }
// The refusals, their notes and the start are the main window's one manual starter.
void StartPage::Tab1BBRemoteListManagement_Action(BevelButton* /*control*/) { PageServices::StartSelfService(); }

void StartPage::FollowSelfServiceStatus() {
    ui.Tab1BBRemoteListManagement->setEnabled(
        Settings::Flag(SettingKey::SelfServiceStatus, false));
}

void StartPage::BBPreferences_Action(BevelButton* /*control*/) { WManageConfiguration::ShowWindow(); }
