#include "widgets/FileDialogTitles.h"

#include "widgets/WindowPlacement.h"

#include <QFileDialog>

namespace FileDialogTitles {
// The framework's own captions, looked up in its translations as it looks them up for a
// dialog without a title.
QString Open() { return WindowPlacement::PrefixedTitle(QFileDialog::tr("Open")); }
QString SaveAs() { return WindowPlacement::PrefixedTitle(QFileDialog::tr("Save As")); }
QString FindDirectory() { return WindowPlacement::PrefixedTitle(QFileDialog::tr("Find Directory")); }
}  // namespace FileDialogTitles
