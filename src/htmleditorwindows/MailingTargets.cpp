/*
 * Keeps one finder function per form in a static hash: registering a form again replaces its
 * finder, and every lookup runs the finder anew instead of remembering a target.
 */
#include "htmleditorwindows/MailingTargets.h"

#include <QHash>

namespace MailingTargets {
namespace {
QHash<MailingForm, std::function<MailingTarget*()>>& Registry() {
    static QHash<MailingForm, std::function<MailingTarget*()>> registry;
    return registry;
}
}  // namespace

void Register(MailingForm form, std::function<MailingTarget*()> find) { Registry().insert(form, std::move(find)); }

MailingTarget* Find(MailingForm form) {
    const auto it = Registry().constFind(form);
    // An empty function counts as none, since calling one would throw.
    return it != Registry().constEnd() && *it ? (*it)() : nullptr;
}
}  // namespace MailingTargets
