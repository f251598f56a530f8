#include "htmleditor/PreviewLinks.h"

#include <QStringList>

namespace PreviewLinks {
bool IsHandedToSystem(const QString& address) {
    static const QStringList prefixes{QStringLiteral("http://"),   QStringLiteral("https://"),
                                      QStringLiteral("mailto://"), QStringLiteral("ftp://"),
                                      QStringLiteral("ftps://"),   QStringLiteral("sftp://"),
                                      QStringLiteral("ssh://"),    QStringLiteral("telnet://"),
                                      QStringLiteral("gopher://"), QStringLiteral("mailto:")};
    for (const QString& prefix : prefixes)
        if (address.startsWith(prefix, Qt::CaseInsensitive)) return address.size() > prefix.size();
    return false;
}
}  // namespace PreviewLinks
