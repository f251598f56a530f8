/*
 * Determines who receives a run without blocking its caller on the profile reads. Read is called
 * repeatedly until it returns true, then Take hands over the addresses. A new mailing selects from
 * its target list; a resume starts from the stored row's candidates and drops those who no longer
 * receive it. The dropped ones stay in m_withdrawn, which SetAsideWithdrawn stores and
 * LogWithdrawn reports and then empties, so storing must come first.
 */
#include "sending/SendSelection.h"

#include "database/AsideRead.h"
#include "database/WorkerEnds.h"
#include "sending/RecipientSelection.h"
#include "sending/ResumeRecipients.h"
#include "settings/AppState.h"
#include "storage/MyLog.h"

void SendSelection::Reset() {
    m_selection = {};
    m_standing = {};
    m_candidates.reset();
}

// True means that there is nothing left to wait for, not that the read succeeded: a failure shows
// only when Take returns false. A preview starts no read here.
bool SendSelection::Read(const SendRequest& request) {
    if (request.source == SendSource::Archive) return StandingRead(request);
    if (request.source != SendSource::Mailing) return true;
    // A valid future means the worker was already started, so repeated calls only poll it.
    if (!m_selection.isValid()) {
        // What is committed is what the send selects from; a connection of its own to the
        // same file reads it on a worker thread.
        m_selection = AsideRead::Run<QStringList>(
            App().DBUserProfiles,
            [list = request.targetList, language = request.language](Database& db) -> std::optional<QStringList> {
                // The flag keeps a failed read (no value) apart from a selection that is merely
                // empty.
                bool ok = false;
                QStringList recipients = RecipientSelection::Recipients(db, list, language, &ok);
                if (!ok) return std::nullopt;
                return recipients;
            });
    }
    if (m_selection.isFinished()) return true;
    WorkerEnds::RestUntil(m_selection);
    return false;
}

bool SendSelection::StandingRead(const SendRequest& request) {
    if (!m_standing.isValid()) {
        // Who still receives the mailing is read from the profiles as they are now; what
        // the row lists is only who was owed it when it was paused.
        qsizetype refusalsKept = 0;
        m_candidates =
            ResumeRecipients::Candidates(App().DBMailArchive, request.archiveId, request.resumedBy, &refusalsKept);
        if (refusalsKept > 0)
            MyLog::Write(QStringLiteral("Info"),
                         QStringLiteral("WMain.SendMailing: Mailing %1 continues a run that was cut off: its %2 "
                                        "refused recipient(s) are not sent to again.")
                             .arg(request.archiveId)
                             .arg(refusalsKept));
        const std::optional<bool> listExists = ResumeRecipients::ListExists(App().DBMailingLists, request.targetList);
        // Clearing the candidates makes the later Take fail, whichever of the two reads went
        // wrong.
        if (!m_candidates || !listExists) {
            m_candidates.reset();
            return true;  // SelectRecipients ends the run
        }
        m_standing = ResumeRecipients::ReadStanding(App().DBUserProfiles, *m_candidates, request.targetList,
                                                    *listExists);
    }
    if (m_standing.isFinished()) return true;
    WorkerEnds::RestUntil(m_standing);
    return false;
}

bool SendSelection::Take(SendSource source, QStringList& recipients) {
    if (source == SendSource::Mailing) {
        // Taking the result leaves the future invalid, so each finished read can be taken once.
        std::optional<QStringList> selected = m_selection.takeResult();
        if (!selected) return false;
        recipients = std::move(*selected);
        return true;
    }
    // The validity check comes first because a failed start leaves no future to take a result
    // from.
    std::optional<ResumeRecipients::Standing> standing =
        m_candidates && m_standing.isValid() ? m_standing.takeResult() : std::nullopt;
    if (!standing) return false;
    // Receiving fills this list anew, so entries of an earlier take must not remain.
    m_withdrawn.clear();
    recipients = ResumeRecipients::Receiving(*m_candidates, *standing, &m_withdrawn);
    return true;
}

// With nobody withdrawn the archive is not touched and the call succeeds. After a failure the list
// is kept.
bool SendSelection::SetAsideWithdrawn(const QString& archiveId) {
    if (m_withdrawn.isEmpty()) return true;
    if (ResumeRecipients::SetAside(App().DBMailArchive, archiveId, m_withdrawn)) return true;
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("WMain.SendMailing: The recipients of mailing %1 who withdrew could not be marked as "
                                "not sent: ")
                         .arg(archiveId) +
                     EngineErrorText(App().DBMailArchive.LastFailure()));
    return false;
}

void SendSelection::LogWithdrawn(const SendRequest& request) {
    if (m_withdrawn.isEmpty()) return;
    // The first entry's reason picks the message for the whole list; other reasons are summed up
    // in the second message.
    if (m_withdrawn.first().second == ArchiveNotSent::Reason::ListDeleted)
        MyLog::Write(QStringLiteral("Warning"),
                     QStringLiteral("WMain.SendMailing: The list %3 of mailing %2 no longer exists: its %1 pending "
                                    "recipient(s) are marked as not sent.")
                         .arg(m_withdrawn.size())
                         .arg(request.archiveId, request.targetList));
    else
        MyLog::Write(QStringLiteral("Info"),
                     QStringLiteral("WMain.SendMailing: %1 pending recipient(s) of mailing %2 are marked as not sent "
                                    "(%3).")
                         .arg(m_withdrawn.size())
                         .arg(request.archiveId,
                              ResumeRecipients::WithdrawalReasons(m_withdrawn, request.targetList)));
    m_withdrawn.clear();  // told once
}
