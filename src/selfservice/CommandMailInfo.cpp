#include "selfservice/CommandMailInfo.h"

#include <iterator>

namespace {
// In the order of the kinds.
const char* const kKindNames[] = {"SubscribeList", "RemoveFromList", "ShowProfile",   "EditProfile", "DeleteProfile",
                                  "ConfirmOptIn",  "ConfirmOptOut",  "ReturnedMail", "UnknownMail"};
static_assert(std::size(kKindNames) == int(CommandMailKind::UnknownMail) + 1);

constexpr QString CommandMailInfo::* kCustomFields[] = {
    &CommandMailInfo::CustomField1, &CommandMailInfo::CustomField2, &CommandMailInfo::CustomField3,
    &CommandMailInfo::CustomField4, &CommandMailInfo::CustomField5, &CommandMailInfo::CustomField6};
}  // namespace

QString CommandMailKindName(CommandMailKind kind) { return QString::fromLatin1(kKindNames[int(kind)]); }

const QString& CommandMailInfo::CustomField(int n) const {
    Q_ASSERT(n >= 1 && n <= 6);
    return this->*kCustomFields[n - 1];
}

QString& CommandMailInfo::CustomField(int n) {
    Q_ASSERT(n >= 1 && n <= 6);
    return this->*kCustomFields[n - 1];
}
