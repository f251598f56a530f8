#pragma once
// What a starter hands the send engine: the source of the run and the mailing's texts,
// as values taken when the run begins.
#include <QString>
#include <QVariant>

struct SendRequest {
    QString source;       // one of SendSource
    QString archiveId;    // a resume: the row to resume; a new mailing: empty (a new one is made)
    QString subject;
    QString bodyText;
    QString bodyHtml;
    bool hasHtml = true;  // a preview of an item without an HTML body leaves the body out
    QString targetList;   // new mailing only (a resume reads the row's)
    QString language;     // new mailing only
    QVariant packedAttachments;  // new mailing: the row's Attachments value (invalid: the staged copy packed)
    QString attachmentFolder;    // new mailing and preview: the staged files to copy
};

// Who started a run (compared without regard to letter case); the first two are the
// sources with an archive row.
namespace SendSource {
inline const QString Mailing = QStringLiteral("WMain.TabMailing");
inline const QString Archive = QStringLiteral("WMain.TabArchive");
inline const QString Preview = QStringLiteral("Preview");
}  // namespace SendSource
