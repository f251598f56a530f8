#include "updates/UpdatesCheck.h"

#include "settings/Settings.h"

#include "platform/DateTimes.h"
#include "storage/MyIdentity.h"
#include "updates/ReleaseQuery.h"

#include <QCoreApplication>

namespace MyIdentity {
ReleaseQuery* UpdatesCheck(QObject* context, std::function<void(const Dictionary&)> done) {
    auto* query = new ReleaseQuery(context);
    QObject::connect(query, &ReleaseQuery::Finished, query, [done = std::move(done)](const QVariantMap& result) {
        if (done) done(result);
    });
    query->Start();
    return query;
}

bool UpdatesCheckDue(int days, const QDateTime& now) {
    if (!Settings::Flag(SettingKey::UpdateAutoSearch)) return false;
    const QString& key = SettingKey::LastUpdateSearchDate;
    if (!Settings::Has(key)) {
        // The first automatic search falls due the given days after the first start.
        Settings::Set(key, SqlDateTime(now));
        // The file's commits wait for the disk on a worker; a failure reports itself.
        (void)ConfigSaveAside(true, QCoreApplication::instance(), {});
        return false;
    }
    // Only the full SQL date-time form counts; anything else is a search long past.
    const QDateTime last =
        QDateTime::fromString(Settings::Text(key), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!last.isValid()) return true;
    return last.addDays(days) <= now;
}
}  // namespace MyIdentity
