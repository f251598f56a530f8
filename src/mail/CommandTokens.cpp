#include "mail/CommandTokens.h"

#include "settings/AppState.h"
#include "settings/Settings.h"

#include <QMessageAuthenticationCode>

namespace CommandTokens {
namespace {
QString Base32Lower(const QByteArray& bytes, int length) {
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz234567";
    QString out;
    out.reserve(length);
    quint32 buffer = 0;
    int bits = 0;
    for (const char byte : bytes) {
        buffer = (buffer << 8) | quint8(byte);
        bits += 8;
        while (bits >= 5 && out.size() < length) {
            out += QLatin1Char(alphabet[(buffer >> (bits - 5)) & 0x1f]);
            bits -= 5;
        }
        if (out.size() >= length) return out;
    }
    if (bits > 0 && out.size() < length) out += QLatin1Char(alphabet[(buffer << (5 - bits)) & 0x1f]);
    return out;
}
}  // namespace

QByteArray SecretBytes() {
    // Decoded once per distinct setting text: every recipient of a mailing asks for it.
    thread_local QString lastText;
    thread_local QByteArray lastBytes;
    const QString text = Settings::Text(SettingKey::CommandTokenSecret).trimmed();
    if (text == lastText) return lastBytes;
    lastText = text;
    lastBytes.clear();
    if (text.size() == 64) {
        const QByteArray latin = text.toLatin1();
        bool hex = true;
        for (const char c : latin)
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) hex = false;
        if (hex) lastBytes = QByteArray::fromHex(latin);
    }
    return lastBytes;
}

QString Make(const QByteArray& secret, const QString& address, const QString& command, const QString& label) {
    if (secret.isEmpty()) return QString();
    // One keyed state per thread and secret; reset() keeps the key.
    thread_local QByteArray key;
    thread_local QMessageAuthenticationCode mac(QCryptographicHash::Sha256);
    if (key != secret) {
        key = secret;
        mac.setKey(secret);
    }
    mac.reset();
    mac.addData(address.toLower().toUtf8());
    mac.addData("|", 1);
    mac.addData(command.toUtf8());
    mac.addData("|", 1);
    mac.addData(label.toUtf8());
    return Base32Lower(mac.result(), kLength);
}

QString Make(const QString& address, const QString& command, const QString& label) {
    return Make(SecretBytes(), address, command, label);
}

bool SameInConstantTime(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

bool IsValid(const QByteArray& secret, const QString& token, const QString& address, const QString& command,
             const QString& label) {
    if (token.isEmpty() || secret.isEmpty()) return false;
    const QString expected = Make(secret, address, command, label);
    // Base32 is case-free: a mail program that changes the letter case keeps the token.
    return SameInConstantTime(token.toLower().toUtf8(), expected.toUtf8());
}

bool IsValid(const QString& token, const QString& address, const QString& command, const QString& label) {
    return IsValid(SecretBytes(), token, address, command, label);
}
}  // namespace CommandTokens
