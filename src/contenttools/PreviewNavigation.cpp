/*
 * Sorts a navigation by its origin first and its scheme second: the preview's own page loads
 * whatever its address, and what neither of the first two tests catches falls through to Block.
 */
#include "contenttools/PreviewNavigation.h"

#include <QStringList>

namespace PreviewNavigation {
bool IsExternalScheme(const QString& scheme) {
    static const QStringList schemes = {QStringLiteral("http"),   QStringLiteral("https"), QStringLiteral("mailto"),
                                        QStringLiteral("ftp"),    QStringLiteral("ftps"),  QStringLiteral("sftp"),
                                        QStringLiteral("ssh"),    QStringLiteral("telnet"), QStringLiteral("gopher")};
    return schemes.contains(scheme, Qt::CaseInsensitive);
}

Decision Decide(const QUrl& address, Origin origin) {
    if (origin == Origin::OwnPage) return Decision::Load;
    // A relative link has an empty scheme, which is not in the list, so it is blocked.
    if (origin == Origin::LinkClicked && address.isValid() && IsExternalScheme(address.scheme()))
        return Decision::OpenExternally;
    return Decision::Block;
}
}  // namespace PreviewNavigation
