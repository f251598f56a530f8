#pragma once
// The save dialogs of the program: a name typed without a suffix gets the suffix of the
// file type chosen in the dialog, so that the file is written as the type says and the
// dialogs that filter on it list it.
#include <QString>

class QFileDialog;
class QWidget;

namespace SaveFileNames {
// The suffix of a filter's first type, its first pattern ("Unicode Text (*.txt *.text)"
// gives ".txt"; "A (*.a);;B (*.b)" gives ".a"); empty for a filter of any file.
QString TypeSuffix(const QString& nameFilter);
// The chosen path with that suffix when its file name has no suffix at all; otherwise,
// and for an empty path, as it is.
QString WithTypeSuffix(const QString& path, const QString& nameFilter);
// From now on the save dialog's default suffix is that of the type chosen in it (at
// first its filter's first type): the dialog asks about replacing a file under the
// name it will write.
void FollowChosenType(QFileDialog& dialog);
// The name a save dialog accepted with, given the suffix of the type chosen in it.
QString ChosenName(const QFileDialog& dialog);
// The save dialog, opened on start (a folder, or a folder and a suggested name), with
// the filter's types, titled title (empty: the program's "Save As" title); the name as
// ChosenName gives it, empty when cancelled.
QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& start, const QString& nameFilter);
}  // namespace SaveFileNames
