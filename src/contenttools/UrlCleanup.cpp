#include "contenttools/UrlCleanup.h"

namespace {
// The end tests, in their order: each cuts its text once from the end when the entry
// ends with it at that moment. "}" stands twice; "{" is not among them.
const QStringList& EndTests() {
    static const QStringList tests = {
        QStringLiteral(">"),  QStringLiteral("\""), QStringLiteral("'"),  QStringLiteral(":"),  QStringLiteral(";"),
        QStringLiteral(")"),  QStringLiteral("]"),  QStringLiteral("}"),  QStringLiteral("|"),  QStringLiteral("\">"),
        QStringLiteral("'>"), QStringLiteral(");"), QStringLiteral("];"), QStringLiteral("};"), QStringLiteral("!"),
        QStringLiteral("§"),  QStringLiteral("$"),  QStringLiteral("%"),  QStringLiteral("&"),  QStringLiteral("("),
        QStringLiteral("["),  QStringLiteral("}"),  QStringLiteral("="),  QStringLiteral("?"),  QStringLiteral("*"),
        QStringLiteral("+"),  QStringLiteral("#"),  QStringLiteral(","),  QStringLiteral("."),  QStringLiteral("<"),
        QStringLiteral("€")};
    return tests;
}
}  // namespace

bool ClearUpURLs(QStringList& links) {
    for (QString& link : links)
        for (const QString& tail : EndTests())
            if (link.endsWith(tail)) link.chop(tail.size());
    return true;
}
