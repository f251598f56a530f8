#include "updates/UpdatesCheck.h"

#include "platform/DateTimes.h"
#include "storage/MyIdentity.h"
#include "updates/ReleaseQuery.h"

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
    Dictionary& config = App().ConfigDetails;
    if (!ValueBool(config.value(QStringLiteral("UpdateAutoSearch")))) return false;
    const QString key = QStringLiteral("LastUpdateSearchDate");
    if (!config.contains(key)) {
        // The first automatic search falls due the given days after the first start.
        config.insert(key, SqlDateTime(now));
        ConfigSave(true);
        return false;
    }
    // Only the full SQL date-time form counts; anything else is a search long past.
    const QDateTime last =
        QDateTime::fromString(config.value(key).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!last.isValid()) return true;
    return last.addDays(days) <= now;
}
}  // namespace MyIdentity
