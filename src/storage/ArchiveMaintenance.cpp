#include "storage/ArchiveMaintenance.h"

#include "database/AsideSyncedTransaction.h"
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

ArchiveChangeAside::ArchiveChangeAside(QString who) : m_who(std::move(who)) {}
ArchiveChangeAside::~ArchiveChangeAside() = default;

bool ArchiveChangeAside::Fail() {
    Database& db = App().DBMailArchive;
    MyLog::Write(QStringLiteral("Error"), m_who + QStringLiteral(": ") + EngineErrorText(db.LastFailure()));
    if (m_commit) m_commit->Rollback();
    m_commit.reset();
    m_done = true;
    return false;
}

bool ArchiveChangeAside::Step() {
    if (m_done) return false;
    Database& db = App().DBMailArchive;
    if (!m_begun) {
        m_begun = true;
        switch (Prepare(db)) {
        case Plan::Write: break;
        case Plan::Nothing:
            m_succeeded = NothingSucceeds();
            m_done = true;
            return false;
        case Plan::Failed: return Fail();
        }
        m_commit = std::make_unique<AsideSyncedTransaction>(db);
        if (!m_commit->BeginWith([this, &db] { return Write(db); })) return Fail();
        // The commit begins in this step, so that no statement of the window meets the
        // transaction open (it would have to wait for its commit).
    }
    switch (m_commit->EndPiece()) {
    case AsideSyncedTransaction::State::Working:
        return true;
    case AsideSyncedTransaction::State::Committed:
        m_commit.reset();
        m_succeeded = true;
        m_done = true;
        Stored();
        return false;
    case AsideSyncedTransaction::State::Failed:
        break;
    }
    return Fail();
}

bool ArchiveChangeAside::Waiting() const { return m_commit && m_commit->Waiting(); }

void ArchiveChangeAside::RunToEnd() {
    while (Step()) m_commit->WaitAside();
}

ArchiveCleanup::ArchiveCleanup(const QDateTime& now)
    : ArchiveChangeAside(QStringLiteral("CleanupMailArchive")), m_now(now) {}

ArchiveChangeAside::Plan ArchiveCleanup::Prepare(Database& db) {
    const qint64 row = Settings::Number(DeclaredSetting::MailArchiveCleanup);
    if (row == Settings::kUnknownRow) {
        // A damaged or foreign settings file never decides a deletion.
        MyLog::Write(QStringLiteral("Warning"),
                     QStringLiteral("CleanupMailArchive: Unknown value of MailArchiveCleanup (%1); no clean-up.")
                         .arg(Settings::Text(SettingKey::MailArchiveCleanup)));
        return Plan::Nothing;
    }
    const int days = kPeriodDays[row];
    if (days == 0) return Plan::Nothing;
    m_cutOff = SqlDateTime(m_now.addDays(-days));
    // A file made before the status-and-date index gets it now (once); without it every
    // row, recipient lists and all, would be read at each start.
    EnsureArchiveIndexes(db);
    return Plan::Write;
}

bool ArchiveCleanup::Write(Database& db) {
    // Both deletions select through that index: only the rows that go are read.
    const QString matching =
        QStringLiteral("SELECT Identifier FROM Archive WHERE MailingStatus = 'OK' AND AdditionDate < ?");
    return db.Exec(QStringLiteral("DELETE FROM Extras WHERE MailingIDTag IN (") + matching + u')', {m_cutOff}) &&
           ArchiveRecipientNotes::DeleteOfMatching(db, matching, {m_cutOff}) &&
           db.Exec(QStringLiteral("DELETE FROM Archive WHERE MailingStatus = 'OK' AND AdditionDate < ?"), {m_cutOff});
}

void ArchiveCleanup::Stored() {
    MyLog::Write(QStringLiteral("Info"), QStringLiteral("Mailing archive successfully cleaned up."));
}

namespace {
// Selects through the status-and-date index where the file has it.
const QString kPauseActive = QStringLiteral("UPDATE Archive SET MailingStatus = 'PAUSED' WHERE MailingStatus = 'ACTIVE'");
}  // namespace

bool PauseActiveMailings() { return App().DBMailArchive.Exec(kPauseActive, {}); }

ActiveMailingsPause::ActiveMailingsPause() : ArchiveChangeAside(QStringLiteral("PauseActiveMailings")) {}

ArchiveChangeAside::Plan ActiveMailingsPause::Prepare(Database& db) {
    bool ok = false;
    const bool anyActive =
        db.SelectValue(QStringLiteral("SELECT 1 FROM Archive WHERE MailingStatus = 'ACTIVE' LIMIT 1"), {}, &ok).isValid();
    if (!ok) return Plan::Failed;
    return anyActive ? Plan::Write : Plan::Nothing;
}

bool ActiveMailingsPause::Write(Database& db) { return db.Exec(kPauseActive, {}); }
