#pragma once
// The controls of the main window's last creation steps, as tables for the layout
// applier: the mail-body panels of the template and scheduler pages, the profile
// filter bar, the scheduler form, the task menu buttons (MailBodiesFilterSchedulerLayout);
// the separators, the list options of the mailing-list page, the scheduler's record
// list and a few labels (SeparatorsOptionsLayout).
#include "mainwindow/layout/LayoutTable.h"

#include <QStringList>

class WMain;

const QList<ControlSpec>& MailBodiesFilterSchedulerLayout();
const QList<ControlSpec>& SeparatorsOptionsLayout();

// The rows of the profile filter's two pop-ups, in the current language.
QStringList FilterTargetRows();
QStringList FilterOperatorRows();

// Applies both tables, fills the filter pop-ups, orders the focus and binds the
// controls' events to the window's handlers.
void ApplyLayout2(WMain* window);
