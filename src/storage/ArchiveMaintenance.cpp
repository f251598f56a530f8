#include "storage/ArchiveMaintenance.h"

#include "settings/AppState.h"
#include "platform/DateTimes.h"
#include "storage/MyLog.h"
#include "values/ValueForms.h"

namespace {
int PeriodDays(qint64 value) {
    switch (value) {
    case 1: return 30;
    case 2: return 90;
    case 3: return 180;
    case 4: return 365;
    default: return -1;
    }
}
}  // namespace

bool CleanupMailArchive() { return CleanupMailArchiveAt(QDateTime::currentDateTime()); }

bool CleanupMailArchiveAt(const QDateTime& now) {
    const QVariant setting = App().ConfigDetails.value(QStringLiteral("MailArchiveCleanup"));
    const std::optional<qint64> value = ValueForms::ParseInteger(setting);
    if (value && *value == 0) return false;
    const int days = value ? PeriodDays(*value) : -1;
    if (days < 0) {
        // An unknown period must never turn into "delete everything".
        MyLog::Write(QStringLiteral("Warning"),
                     QStringLiteral("CleanupMailArchive: Unknown value of MailArchiveCleanup (%1); no clean-up.")
                         .arg(setting.toString()));
        return false;
    }
    const QString cutOff = SqlDateTime(now.addDays(-days));

    Database& db = App().DBMailArchive;
    const QString matching = QStringLiteral("SELECT Identifier FROM Archive WHERE AdditionDate < ? AND MailingStatus = 'OK'");
    const bool fine = db.Begin() &&
                      db.Exec(QStringLiteral("DELETE FROM Extras WHERE MailingIDTag IN (") + matching + u')', {cutOff}) &&
                      db.Exec(QStringLiteral("DELETE FROM Archive WHERE AdditionDate < ? AND MailingStatus = 'OK'"),
                              {cutOff}) &&
                      db.Commit();
    if (!fine) {
        const QString message = QStringLiteral("CleanupMailArchive: DB engine error... %1: %2")
                                    .arg(db.ErrorCode())
                                    .arg(db.ErrorMessage());
        db.Rollback();
        MyLog::Write(QStringLiteral("Error"), message);
        return false;
    }
    MyLog::Write(QStringLiteral("Info"), QStringLiteral("Mailing archive successfully cleaned up."));
    return true;
}

bool PauseActiveMailings() {
    return App().DBMailArchive.Exec(
        QStringLiteral("UPDATE Archive SET MailingStatus = 'PAUSED' WHERE MailingStatus = 'ACTIVE'"), {});
}
