/*
 * Makes, checks and carries over the secret in a settings dictionary; HasSecret decides whether a
 * stored value stays or NewSecret replaces it.
 */
#include "storage/CommandTokenSecret.h"

#include <QRandomGenerator>

namespace CommandTokenSecret {
namespace {
QString Key() { return QString::fromLatin1(kKey); }
}  // namespace

QString NewSecret() {
    QByteArray bytes(32, Qt::Uninitialized);
    // Fills the whole array: 32 / 4 = 8 words of 4 bytes, giving 64 hex digits.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toHex());
}

bool HasSecret(const Dictionary& settings) {
    const QString text = settings.value(Key()).toString().trimmed();
    if (text.size() != 64) return false;
    // A character beyond ASCII is tested as 'x', which is no hex digit.
    for (const QChar c : text)
        if (!isxdigit(c.unicode() < 128 ? c.toLatin1() : 'x')) return false;
    return true;
}

bool GiveSecretWhenMissing(Dictionary& settings) {
    if (HasSecret(settings)) return false;
    settings.insert(Key(), NewSecret());
    return true;
}

void KeepSecret(const Dictionary& previous, Dictionary& fresh) {
    if (HasSecret(previous))
        fresh.insert(Key(), previous.value(Key()).toString().trimmed());
    else
        GiveSecretWhenMissing(fresh);
}
}  // namespace CommandTokenSecret
