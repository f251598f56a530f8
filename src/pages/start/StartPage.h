#pragma once
// The start page of the main window: its controls (the table StartPage.controls),
// the handlers of their events and its share of DBStatus. Handlers are bound by name
// (windowing/EventBinding.h) and receive the control first.
#include "pages/Page.h"
#include "pages/MainPage.h"
#include "pages/start/StartPageControls.h"

class StartPage : public Page {
    Q_OBJECT
public:
    // pages: the main window's page panel, which the quick buttons switch.
    StartPage(const StartPageControls& controls, PagePanel* pages, ControlRegistry& registry, Dictionary& dbStatus,
              QObject* parent);
    // The DBStatus keys this page keeps.
    static QStringList StatusKeys();
    MainPage PageId() const override { return MainPage::Start; }
    QStringList Setup() override;
    // Enables the manual self-service start by "SelfServiceStatus" (when the window is
    // made and whenever the settings are saved).
    void FollowSelfServiceStatus();

public Q_SLOTS:
    void Tab1BBMailings_Action(BevelButton* control);
    void Tab1BBUsers_Action(BevelButton* control);
    void Tab1BBTemplates_Action(BevelButton* control);
    void Tab1BBRemoteListManagement_Open(BevelButton* control);
    void Tab1BBRemoteListManagement_Action(BevelButton* control);
    // Shows the preferences window (not modal; an open one comes to the front).
    void BBPreferences_Action(BevelButton* control);

private:
    void ShowQuickPage(MainPage page);
    const StartPageControls& ui;
    PagePanel* m_pages;
};
