#include "htmleditorwindows/MailingTargets.h"

#include <QHash>

namespace MailingTargets {
namespace {
QHash<QString, std::function<MailingTarget*()>>& Registry() {
    static QHash<QString, std::function<MailingTarget*()>> registry;
    return registry;
}
}  // namespace

bool IsOpenerName(const QString& origin) {
    return origin == u"WMain.Tab2" || origin == u"WMain.Tab7" || origin == u"WMain.Tab8" ||
           origin == u"WAddTemplate" || origin == u"WAddScheduledMailing";
}

void Register(const QString& origin, std::function<MailingTarget*()> find) { Registry().insert(origin, std::move(find)); }

MailingTarget* Find(const QString& origin) {
    const auto it = Registry().constFind(origin);
    return it != Registry().constEnd() && *it ? (*it)() : nullptr;
}
}  // namespace MailingTargets
