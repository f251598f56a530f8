#pragma once
// The attachments of the mailing being sent, staged in Workspace/ActiveMailing/Attachments:
// a fresh copy per run, so that editing the page meanwhile changes nothing of what is sent.
// Each failure is logged.
#include "mail/OutgoingMessage.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace ActiveAttachments {
QString Folder();
// Empties the folder, then stages a resumed mailing's stored value (resume) or the files
// of fromFolder (none when empty); false when a file could not be staged.
bool Stage(bool resume, const QVariant& stored, const QString& archiveId, const QString& fromFolder);
// The staged files' bytes.
quint64 Size();
// The staged files as the archive stores them; none when they could not be packed.
std::optional<QVariant> Pack();
// The staged files read into attachments (the folder's own files left out); false when one
// could not be read.
bool Load(MailAttachments& into);
}  // namespace ActiveAttachments
