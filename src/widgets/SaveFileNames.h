#pragma once
// The save dialogs of one file type: a name typed without a suffix gets the type's, so
// that the file is written as the type says and the dialogs that filter on it list it.
#include <QString>

class QWidget;

namespace SaveFileNames {
// The suffix of a filter that offers one file type ("Unicode Text (*.txt *.text)" gives
// ".txt", its first pattern); empty for a filter of several types (";;") or of any file.
QString SingleTypeSuffix(const QString& nameFilter);
// The chosen path with that suffix when its file name has no suffix at all; otherwise,
// and for an empty path, as it is.
QString WithTypeSuffix(const QString& path, const QString& nameFilter);
// The save dialog, opened on start (a folder, or a folder and a suggested name), with
// the filter's suffix as its default suffix: the dialog asks about replacing a file
// under the name it will write. Empty when cancelled.
QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& start, const QString& nameFilter);
}  // namespace SaveFileNames
