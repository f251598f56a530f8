#pragma once
// Every control of the main window, as typed pointers: the frame's and each page's
// table contribute their own part (the structs are generated from the tables).
#include "mainwindow/FrameControls.h"
#include "pages/archive/ArchivePageControls.h"
#include "pages/dataexchange/DataExchangePageControls.h"
#include "pages/languages/LanguagesPageControls.h"
#include "pages/mailinglists/MailingListsPageControls.h"
#include "pages/mailings/MailingsPageControls.h"
#include "pages/scheduler/SchedulerPageControls.h"
#include "pages/start/StartPageControls.h"
#include "pages/templates/TemplatesPageControls.h"
#include "pages/userprofiles/UserProfilesPageControls.h"

struct WMainControls : FrameControls,
                       StartPageControls,
                       MailingsPageControls,
                       UserProfilesPageControls,
                       MailingListsPageControls,
                       ArchivePageControls,
                       LanguagesPageControls,
                       TemplatesPageControls,
                       SchedulerPageControls,
                       DataExchangePageControls {
    void Resolve(const ControlRegistry& registry) {
        FrameControls::Resolve(registry);
        StartPageControls::Resolve(registry);
        MailingsPageControls::Resolve(registry);
        UserProfilesPageControls::Resolve(registry);
        MailingListsPageControls::Resolve(registry);
        ArchivePageControls::Resolve(registry);
        LanguagesPageControls::Resolve(registry);
        TemplatesPageControls::Resolve(registry);
        SchedulerPageControls::Resolve(registry);
        DataExchangePageControls::Resolve(registry);
    }
};
