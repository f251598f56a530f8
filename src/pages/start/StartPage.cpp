#include "pages/start/StartPage.h"

#include "pages/PageServices.h"
#include "pages/TaskMenus.h"
#include "pages/WMainTexts.h"
#include "preferences/WManageConfiguration.h"
#include "texts/SayProject.h"

StartPage::StartPage(const StartPageControls& controls, ControlRegistry& registry, Dictionary& dbStatus, QObject* parent)
    : Page(registry, dbStatus, parent), ui(controls) {
    setObjectName(QStringLiteral("StartPage"));
}

QStringList StartPage::StatusKeys() {
    return {};
}

QStringList StartPage::Setup() { return Page::Setup(); }

// Handlers whose behaviour comes with the page's own subsystem do nothing until then
// (and report an event as not handled).
void StartPage::Tab1BBMailings_Action(BevelButton* /*control*/) {}
void StartPage::Tab1BBUsers_Action(BevelButton* /*control*/) {}
void StartPage::Tab1BBTemplates_Action(BevelButton* /*control*/) {}
void StartPage::Tab1BBRemoteListManagement_Open(BevelButton* /*control*/) {}
void StartPage::Tab1BBRemoteListManagement_Action(BevelButton* /*control*/) { PageServices::StartSelfService(); }

void StartPage::BBPreferences_Action(BevelButton* /*control*/) { WManageConfiguration::ShowWindow(); }
