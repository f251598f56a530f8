#include "selfservice/ProfileCleanup.h"

#include "settings/Settings.h"

#include "platform/DateTimes.h"
#include "selfservice/SelfServiceClock.h"
#include "settings/AppState.h"
#include "storage/MyLog.h"
#include "values/ValueForms.h"

#include <QRegularExpression>

namespace ProfileCleanup {
QString ExpireRequests(const QString& subscriptions, const QString& cutOff, const QString& now, bool* changed) {
    static const QRegularExpression entry(
        QStringLiteral("^([^\\W,]+),([^\\W,]+),(\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2})$"));
    *changed = false;
    // Segment by segment, each "|" kept where it stands.
    const QStringList segments = subscriptions.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QString& segment = segments.at(i);
        const QRegularExpressionMatch match = entry.match(segment);
        if (match.hasMatch() && match.captured(3) < cutOff && i + 1 < segments.size()) {
            const QString state = match.captured(2);
            if (state.compare(QLatin1String(ValueForms::kStateOptIn), Qt::CaseInsensitive) == 0) {
                *changed = true;
                continue;  // the segment and its "|" go
            }
            if (state.compare(QLatin1String(ValueForms::kStateOptOut), Qt::CaseInsensitive) == 0) {
                *changed = true;
                out << match.captured(1) + QStringLiteral(",OK,") + now;
                continue;
            }
        }
        out << segment;
    }
    return out.join(u'|');
}
}  // namespace ProfileCleanup

namespace {
void LogError(const QString& step, const Database& db) {
    MyLog::Write(QStringLiteral("Error"), QStringLiteral("CleanupUserProfiles: ") + step +
                                              QStringLiteral(": DB engine error... ") + QString::number(db.ErrorCode()) +
                                              QStringLiteral(": ") + db.ErrorMessage());
}

bool ExpireRequests(Database& db, const QString& cutOff, const QString& now) {
    if (!db.Begin()) {
        LogError(QStringLiteral("begin"), db);
        return false;
    }
    bool ok = false;
    const auto rows = db.Select(
        QStringLiteral("SELECT EMailAddress, SubscribedLists FROM UserProfiles "
                       "WHERE SubscribedLists LIKE '%,OPTIN,%' OR SubscribedLists LIKE '%,OPTOUT,%'"),
        {}, &ok);
    bool fine = ok;
    for (const DatabaseRow& row : rows) {
        if (!fine) break;
        bool changed = false;
        const QString updated = ProfileCleanup::ExpireRequests(row.Text(QStringLiteral("SubscribedLists")), cutOff,
                                                               now, &changed);
        if (!changed) continue;
        fine = db.Exec(QStringLiteral("UPDATE UserProfiles SET SubscribedLists = ?, UpdateDate = ? WHERE EMailAddress = ?"),
                       {updated, now, row.Text(QStringLiteral("EMailAddress"))});
    }
    if (fine && db.Commit()) return true;
    LogError(QStringLiteral("expiry of requests"), db);
    db.Rollback();
    return false;
}
}  // namespace

bool CleanupUserProfiles() {
    Database& db = App().DBUserProfiles;
    const QDateTime start = SelfServiceClock::Now();
    const QString now = SqlDateTime(start);
    bool fine = true;

    static const int days[] = {3, 7, 14, 30};
    const qint64 period = Settings::Number(SettingKey::RemoteListActionAuthenticationPeriod, 0, 3, -1);
    if (period >= 0) {
        fine = ExpireRequests(db, SqlDateTime(start.addDays(-days[period])), now);
    } else {
        // Without a known period nothing is expired: every pending request would go at once.
        MyLog::Write(QStringLiteral("Warning"),
                     QStringLiteral("CleanupUserProfiles: the authentication period setting \"") +
                         Settings::Text(SettingKey::RemoteListActionAuthenticationPeriod) +
                         QStringLiteral("\" is unknown; no request expired."));
    }

    if (!Settings::Flag(SettingKey::KeepUsersWithoutSubscriptions, true) &&
        !db.Exec(QStringLiteral("DELETE FROM UserProfiles WHERE SubscribedLists = '' AND ProfileStatus = 'OK' "
                                "AND UpdateDate < ?"),
                 {SqlDateTime(start.addDays(-1))})) {
        LogError(QStringLiteral("deletion of profiles without subscriptions"), db);
        fine = false;
    }
    if (Settings::Flag(SettingKey::DeleteUnreliableUsers, false) &&
        !db.Exec(QStringLiteral("DELETE FROM UserProfiles WHERE ProfileQuality < '10' AND ProfileStatus = 'OK'"), {})) {
        LogError(QStringLiteral("deletion of unreliable profiles"), db);
        fine = false;
    }
    if (fine)
        MyLog::Write(QStringLiteral("Info"), QStringLiteral("User profile database successfully cleaned up (part of "
                                                            "self-service remote user management)."));
    return fine;
}
