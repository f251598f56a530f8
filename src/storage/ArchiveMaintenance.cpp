#include "storage/ArchiveMaintenance.h"

#include "platform/AsideSyncedTransaction.h"
#include "settings/AppState.h"
#include "settings/Settings.h"
#include "platform/DateTimes.h"
#include "storage/ArchiveRecipientNotes.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyLog.h"

namespace {
// The days of each row of the setting; row 0 is off.
constexpr int kPeriodDays[] = {0, 30, 90, 180, 365};
}  // namespace

bool EnsureArchiveIndexes(Database& db) {
    return DatabaseSchema::CompleteSupportIndexes(db, *DatabaseSchema::Find(QStringLiteral("MailArchive.db")),
                                                  QStringLiteral("CleanupMailArchive"),
                                                  QStringLiteral("the archive maintenance"));
}

bool CleanupMailArchive() { return CleanupMailArchiveAt(QDateTime::currentDateTime()); }

bool CleanupMailArchiveAt(const QDateTime& now) {
    const qint64 row = Settings::Number(DeclaredSetting::MailArchiveCleanup);
    if (row == Settings::kUnknownRow) {
        // A damaged or foreign settings file never decides a deletion.
        MyLog::Write(QStringLiteral("Warning"),
                     QStringLiteral("CleanupMailArchive: Unknown value of MailArchiveCleanup (%1); no clean-up.")
                         .arg(Settings::Text(SettingKey::MailArchiveCleanup)));
        return false;
    }
    const int days = kPeriodDays[row];
    if (days == 0) return false;
    const QString cutOff = SqlDateTime(now.addDays(-days));

    Database& db = App().DBMailArchive;
    // A file made before the status-and-date index gets it now (once); without it every
    // row, recipient lists and all, would be read at each start.
    EnsureArchiveIndexes(db);
    // Both deletions select through that index: only the rows that go are read.
    const QString matching =
        QStringLiteral("SELECT Identifier FROM Archive WHERE MailingStatus = 'OK' AND AdditionDate < ?");
    const bool fine = db.Begin() &&
                      db.Exec(QStringLiteral("DELETE FROM Extras WHERE MailingIDTag IN (") + matching + u')', {cutOff}) &&
                      ArchiveRecipientNotes::DeleteOfMatching(db, matching, {cutOff}) &&
                      db.Exec(QStringLiteral("DELETE FROM Archive WHERE MailingStatus = 'OK' AND AdditionDate < ?"),
                              {cutOff}) &&
                      db.Commit();
    if (!fine) {
        const QString message = QStringLiteral("CleanupMailArchive: ") + EngineErrorText(db.LastFailure());
        db.Rollback();
        MyLog::Write(QStringLiteral("Error"), message);
        return false;
    }
    MyLog::Write(QStringLiteral("Info"), QStringLiteral("Mailing archive successfully cleaned up."));
    return true;
}

namespace {
// Selects through the status-and-date index where the file has it.
const QString kPauseActive = QStringLiteral("UPDATE Archive SET MailingStatus = 'PAUSED' WHERE MailingStatus = 'ACTIVE'");
}  // namespace

bool PauseActiveMailings() { return App().DBMailArchive.Exec(kPauseActive, {}); }

ActiveMailingsPause::ActiveMailingsPause() = default;
ActiveMailingsPause::~ActiveMailingsPause() = default;

bool ActiveMailingsPause::Fail() {
    Database& db = App().DBMailArchive;
    MyLog::Write(QStringLiteral("Error"), QStringLiteral("PauseActiveMailings: ") + EngineErrorText(db.LastFailure()));
    if (m_commit) m_commit->Rollback();
    m_commit.reset();
    m_done = true;
    return false;
}

bool ActiveMailingsPause::Step() {
    if (m_done) return false;
    Database& db = App().DBMailArchive;
    if (!m_begun) {
        m_begun = true;
        bool ok = false;
        const bool anyActive =
            db.SelectValue(QStringLiteral("SELECT 1 FROM Archive WHERE MailingStatus = 'ACTIVE' LIMIT 1"), {}, &ok)
                .isValid();
        if (!ok) return Fail();
        if (!anyActive) {
            m_succeeded = true;
            m_done = true;
            return false;
        }
        m_commit = std::make_unique<AsideSyncedTransaction>(db);
        if (!m_commit->Begin()) return Fail();
        bool paused = false;
        {
            const AsideSyncedTransaction::OwnWrites own(*m_commit);
            paused = db.Exec(kPauseActive, {});
        }
        if (!paused) return Fail();
        // The commit begins in this step, so that no statement of the window meets the
        // transaction open (it would have to wait for its commit).
    }
    switch (m_commit->EndStep()) {
    case AsideSyncedTransaction::State::Working:
        return true;
    case AsideSyncedTransaction::State::Committed:
        m_commit.reset();
        m_succeeded = true;
        m_done = true;
        return false;
    case AsideSyncedTransaction::State::Failed:
        break;
    }
    return Fail();
}

bool ActiveMailingsPause::Waiting() const { return m_commit && m_commit->Waiting(); }

void ActiveMailingsPause::RunToEnd() {
    while (Step()) m_commit->WaitAside();
}
