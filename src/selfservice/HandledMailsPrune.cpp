/*
 * Drops the records of mails that the mailbox no longer lists, spread over repeated calls. The
 * first call with ids finds those records and begins the deletion; this and later calls then ask
 * after its commit, and true means that another call is needed.
 */
#include "selfservice/HandledMailsPrune.h"

#include "database/AsideSyncedTransaction.h"
#include "selfservice/HandledMails.h"
#include "storage/MyLog.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <optional>

HandledMailsPrune::HandledMailsPrune() = default;
HandledMailsPrune::~HandledMailsPrune() = default;

bool HandledMailsPrune::Step(Database& db, const QString& mailbox, const QMap<int, QString>& uids, bool wait) {
    const auto untidy = [] {
        MyLog::Write(QStringLiteral("Warning"),
                     QStringLiteral("WMain.ThreadSelfService: The records of handled mails could not be tidied up."));
    };
    if (!m_prune) {
        // With no ids every record would count as gone, so nothing is dropped, and a later call
        // with ids may still prune.
        if (m_pruned || uids.isEmpty()) return false;
        // Set before the query, so a failed attempt is not repeated by this object.
        m_pruned = true;
        const QList<QString> listed = uids.values();
        const std::optional<QStringList> gone =
            HandledMails::Unlisted(db, mailbox, QSet<QString>(listed.begin(), listed.end()));
        if (!gone) {
            untidy();
            return false;
        }
        if (gone->isEmpty()) return false;
        // Their commit begins in this step and waits for the disk on a worker.
        m_prune = std::make_unique<AsideSyncedTransaction>(db);
        if (!m_prune->BeginWith([&] { return HandledMails::Drop(db, mailbox, *gone); })) {
            m_prune.reset();
            untidy();
            return false;
        }
    }
    const AsideSyncedTransaction::State state = m_prune->EndPiece(wait);
    if (state == AsideSyncedTransaction::State::Working) return true;
    if (state == AsideSyncedTransaction::State::Failed) untidy();
    m_prune.reset();
    return false;
}
