#include "contenttools/UrlCleanup.h"

namespace {
// The end tests, in their order: each cuts its text once from the end when the entry
// ends with it at that moment. The 22nd test is the one the two tables differ in.
QStringList EndTests(const QString& twentySecond) {
    return {QStringLiteral(">"),  QStringLiteral("\""), QStringLiteral("'"),  QStringLiteral(":"),  QStringLiteral(";"),
            QStringLiteral(")"),  QStringLiteral("]"),  QStringLiteral("}"),  QStringLiteral("|"),  QStringLiteral("\">"),
            QStringLiteral("'>"), QStringLiteral(");"), QStringLiteral("];"), QStringLiteral("};"), QStringLiteral("!"),
            QStringLiteral("§"),  QStringLiteral("$"),  QStringLiteral("%"),  QStringLiteral("&"),  QStringLiteral("("),
            QStringLiteral("["),  twentySecond,         QStringLiteral("="),  QStringLiteral("?"),  QStringLiteral("*"),
            QStringLiteral("+"),  QStringLiteral("#"),  QStringLiteral(","),  QStringLiteral("."),  QStringLiteral("<"),
            QStringLiteral("€")};
}

const QStringList& EndTests(LinkEndings endings) {
    static const QStringList pages = EndTests(QStringLiteral("}"));
    static const QStringList editor = EndTests(QStringLiteral("{"));
    return endings == LinkEndings::HtmlEditor ? editor : pages;
}
}  // namespace

bool ClearUpURLs(QStringList& links, LinkEndings endings) {
    const QStringList& tests = EndTests(endings);
    for (QString& link : links)
        for (const QString& tail : tests)
            if (link.endsWith(tail)) link.chop(tail.size());
    return true;
}
