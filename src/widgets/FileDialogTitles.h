#pragma once
// The titles of the system's file dialogs as the program shows them: the words the
// framework gives each kind of dialog, in the interface language, behind the program's
// prefix as every window of the program has it ("Ondrelo | Open").
#include <QString>

namespace FileDialogTitles {
QString Open();
QString SaveAs();
QString FindDirectory();
}  // namespace FileDialogTitles
