#include "transport/SmtpAddresses.h"

#include <QUrl>

namespace SmtpAddresses {
namespace {
bool IsAscii(const QByteArray& bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}
}  // namespace

QByteArray WireForm(const QString& address) {
    const QByteArray utf8 = address.toUtf8();
    if (IsAscii(utf8)) return utf8;
    const qsizetype at = address.lastIndexOf(u'@');
    if (at < 0) return utf8;
    const QString domain = address.mid(at + 1);
    const QByteArray ace = QUrl::toAce(domain);
    // A domain that has no ASCII form stays as it is; the server judges it.
    if (ace.isEmpty() || !IsAscii(ace)) return utf8;
    return address.left(at).toUtf8() + '@' + ace;
}

bool NeedsUtf8(const QString& address) { return !IsAscii(WireForm(address)); }
}  // namespace SmtpAddresses
