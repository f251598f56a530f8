/*
 * Copies the entries of a work folder into a folder the user picks and reports the result in a
 * status line. Run checks for entries before it asks for a target, and every early exit returns a
 * default Outcome with saved false. RunAndShow turns that Outcome into text and colour.
 */
#include "pages/SaveAttachmentsTask.h"

#include "dialogs/OwnFileNote.h"
#include "dialogs/WGenericDialogues.h"
#include "pages/RecordPages.h"
#include "platform/AttachmentExport.h"
#include "platform/Localized.h"
#include "storage/LastNativePath.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace SaveAttachmentsTask {
namespace {
ONDR_SAY(WMain, SayAttachmentsNotAllExported, "Some attachments could not be saved.")
}  // namespace

Outcome Run(QWidget* parent, const QString& workFolder, const FolderChooser& choose) {
    // Hidden and system entries and subfolders count too; the name order carries into the paths
    // handed to the export.
    const QStringList names =
        QDir(workFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    // A work folder that does not exist also lists as empty, so it ends here with the same notice.
    if (names.isEmpty()) {
        WGenericOneButtonDialogue::instance()->ShowMe(parent, SayProject::WindowNotificationAttachmentsHeadline(),
                                                      SayProject::WindowNotificationNoAttachmentsMessage(), Say1::Okay());
        return {};
    }
    const QString chosen = choose(parent, GetLastNativePath());
    // A folder of the program's own is refused, and not remembered.
    if (!OwnFileNote::Accepts(parent, chosen)) return {};
    SetLastNativePath(chosen);
    if (chosen.isEmpty() || !QFileInfo(chosen).isDir()) return {};
    QStringList files;
    for (const QString& name : names) files << workFolder + u'/' + name;
    // saved is true even if copies failed: with b.pdf alone in notSaved, RunAndShow shows the red
    // sentence followed by "b.pdf".
    return {true, AttachmentExport::SaveInto(files, chosen)};
}

bool RunAndShow(QWidget* parent, const QString& workFolder, const FolderChooser& choose, QLabel* status) {
    const Outcome outcome = Run(parent, workFolder, choose);
    if (!outcome.saved) return false;
    if (outcome.notSaved.isEmpty()) {
        RecordPages::SetTextColour(status, QColor(22, 62, 255));
        status->setText(SayProject::AttachmentsExported());
    } else {
        RecordPages::SetTextColour(status, QColor(255, 0, 0));
        status->setText(SayAttachmentsNotAllExported() + u' ' + outcome.notSaved.join(QStringLiteral(", ")));
    }
    return true;
}

}  // namespace SaveAttachmentsTask
