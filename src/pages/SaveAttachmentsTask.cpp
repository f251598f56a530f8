#include "pages/SaveAttachmentsTask.h"

#include "dialogs/WGenericDialogues.h"
#include "platform/AttachmentExport.h"
#include "storage/LastNativePath.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"

#include <QDir>
#include <QFileInfo>

namespace SaveAttachmentsTask {

Outcome Run(QWidget* parent, const QString& workFolder, const FolderChooser& choose) {
    const QStringList names =
        QDir(workFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    if (names.isEmpty()) {
        WGenericOneButtonDialogue::instance()->ShowMe(parent, SayProject::WindowNotificationAttachmentsHeadline(),
                                                      SayProject::WindowNotificationNoAttachmentsMessage(), Say1::Okay());
        return {};
    }
    const QString chosen = choose(parent, GetLastNativePath());
    SetLastNativePath(chosen);
    if (chosen.isEmpty() || !QFileInfo(chosen).isDir()) return {};
    QStringList files;
    for (const QString& name : names) files << workFolder + u'/' + name;
    return {true, AttachmentExport::SaveInto(files, chosen)};
}

}  // namespace SaveAttachmentsTask
