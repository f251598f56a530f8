#pragma once
// The control tables of the main window's pages (one source file per page).
#include "mainwindow/layout/LayoutTable.h"

// GB and PPContents, the frame that holds the pages.
const QList<ControlSpec>& FrameLayout();
const QList<ControlSpec>& StartPageLayout();
const QList<ControlSpec>& MailingsPageLayout();
const QList<ControlSpec>& UserProfilesPageLayout();
const QList<ControlSpec>& MailingListsPageLayout();
const QList<ControlSpec>& MailingArchivePageLayout();
const QList<ControlSpec>& LanguagesPageLayout();
const QList<ControlSpec>& TemplatesPageLayout();
const QList<ControlSpec>& DataExchangePageLayout();
// Every table above, in the order in which they are applied.
QList<const QList<ControlSpec>*> AllPageLayouts();

class WMain;
// Applies every page table to the window, then makes the page handlers' hooks.
void ApplyPageLayouts(WMain* window);
