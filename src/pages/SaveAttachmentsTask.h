#pragma once
// The "Save attachments" task of a form that keeps its attachments in a work folder:
// the note when there are none, the folder dialog (starting where the last one ended,
// which it remembers), the copies into the chosen folder (AttachmentExport) and the
// result in the form's status line.
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QWidget;

namespace SaveAttachmentsTask {
// Asks for the target folder: the chosen folder, "" when cancelled.
using FolderChooser = std::function<QString(QWidget* parent, const QString& start)>;

struct Outcome {
    // False when nothing was copied: no attachments (the user was told), or no folder chosen.
    bool saved = false;
    // When saved: the names that were not saved, in folder order.
    QStringList notSaved;
};

Outcome Run(QWidget* parent, const QString& workFolder, const FolderChooser& choose);

// Runs the task and writes its result into status: the success text in the status blue,
// the names that were not saved in red. False when nothing was copied (status unchanged).
bool RunAndShow(QWidget* parent, const QString& workFolder, const FolderChooser& choose, QLabel* status);
}  // namespace SaveAttachmentsTask
