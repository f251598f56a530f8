#include "sending/ActiveAttachments.h"

#include "platform/Paths.h"
#include "codecs/PackedAttachments.h"
#include "storage/MyLog.h"

#include <QDir>
#include <QFile>

namespace ActiveAttachments {
namespace {
void LogError(const QString& line) { MyLog::Write(QStringLiteral("Error"), line); }
}  // namespace

QString Folder() { return Paths::Workspace() + QStringLiteral("/ActiveMailing/Attachments"); }

bool Stage(bool resume, const QVariant& stored, const QString& archiveId, const QString& fromFolder) {
    const QString active = Folder();
    QDir().mkpath(active);
    bool staged = PackedAttachments::EmptyFolder(active);
    if (resume) {
        const auto outcome = PackedAttachments::UnpackAttachments(stored, active);
        if (outcome.result == PackedAttachments::UnpackResult::Unreadable ||
            outcome.result == PackedAttachments::UnpackResult::WriteFailed) {
            LogError(QStringLiteral("WMain.SendMailing: The attachments of mailing %1 could not be unpacked: %2")
                         .arg(archiveId, outcome.error));
            staged = false;
        }
    } else if (!fromFolder.isEmpty()) {
        for (const auto& file : PackedAttachments::FolderFiles(fromFolder)) {
            if (!QFile::copy(fromFolder + u'/' + file.name, active + u'/' + file.name)) {
                LogError(QStringLiteral("WMain.SendMailing: The attachment %1 could not be copied.").arg(file.name));
                staged = false;
            }
        }
    }
    return staged;
}

quint64 Size() {
    quint64 size = 0;
    for (const auto& file : PackedAttachments::FolderFiles(Folder())) size += quint64(file.size);
    return size;
}

std::optional<QVariant> Pack() {
    QString error;
    std::optional<QVariant> packed = PackedAttachments::PackAttachments(Folder(), &error);
    if (!packed) LogError(QStringLiteral("WMain.SendMailing: The attachments could not be packed: %1").arg(error));
    return packed;
}

bool Load(MailAttachments& into) {
    const QString folder = Folder();
    for (const auto& file : PackedAttachments::FolderFiles(folder)) {
        if (PackedAttachments::IsSystemFileName(file.name)) continue;
        const auto attachment = MailAttachment::FromFile(folder + u'/' + file.name);
        if (!attachment) {
            LogError(QStringLiteral("WMain.SendMailing: The attachment file \"%1\" could not be read.").arg(file.name));
            return false;
        }
        into.append(*attachment);
    }
    return true;
}
}  // namespace ActiveAttachments
