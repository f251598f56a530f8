#pragma once
// What a starter hands the send engine: the source of the run and the mailing's texts,
// as values taken when the run begins.
#include <QMetaType>
#include <QString>
#include <QVariant>

// Who started a run: the mailings page (a new mailing, with a new archive row), the
// archive page or a scheduled mailing (a resume of a stored row), or a preview (to the
// administrator only, no archive row).
enum class SendSource { Mailing, Archive, Preview };
// The name a run's progress dictionary keeps under "Source".
QString SendSourceName(SendSource source);
// Whether the run has an archive row.
inline bool HasArchiveRow(SendSource source) { return source == SendSource::Mailing || source == SendSource::Archive; }
Q_DECLARE_METATYPE(SendSource)

// Who resumes a stored row: the user (the archive page's "Resume delivery": the pending
// and then the refused recipients), or the program by itself (a self-service run sending
// its paused scheduled mailings: after a run cut off by an end the user did not choose,
// a crash, a kill or a failure, the recipients that run had not reached;
// storage/InterruptedSends).
enum class ResumedBy { User, Program };

struct SendRequest {
    SendSource source = SendSource::Preview;
    QString archiveId;    // a resume: the row to resume; a new mailing: empty (a new one is made)
    ResumedBy resumedBy = ResumedBy::User;  // a resume only
    QString subject;
    QString bodyText;
    QString bodyHtml;
    bool hasHtml = true;  // a preview of an item without an HTML body leaves the body out
    QString targetList;   // new mailing only (a resume reads the row's)
    QString language;     // new mailing only
    QVariant packedAttachments;  // new mailing: the row's Attachments value (invalid: the staged copy packed)
    QString attachmentFolder;    // new mailing and preview: the staged files to copy
};
