#include "mainwindow/WMain.h"

// The handlers of the Start page controls. Their behaviour comes with the page's own
// subsystem; until then each does nothing (and reports an event as not handled).
void WMain::Tab1BBMailings_Action(BevelButton* /*control*/) {}
void WMain::Tab1BBUsers_Action(BevelButton* /*control*/) {}
void WMain::Tab1BBTemplates_Action(BevelButton* /*control*/) {}
void WMain::Tab1BBRemoteListManagement_Open(BevelButton* /*control*/) {}
void WMain::Tab1BBRemoteListManagement_Action(BevelButton* /*control*/) {}
