#include "storage/SecretMasking.h"

#include <QRegularExpression>
#include <QStringList>

namespace SecretMasking {
bool IsSecretName(const QString& name) {
    static const QRegularExpression secret(QStringLiteral("PASS|SECRET|TOKEN|KEY"),
                                           QRegularExpression::CaseInsensitiveOption);
    return secret.match(name).hasMatch();
}

QString Masked(const QString& value) { return value.isEmpty() ? QString() : QString::fromLatin1(kMask); }

QString MaskHeaderLines(const QString& headers) {
    QStringList lines = headers.split(u'\n');
    for (QString& line : lines) {
        // "name=value" (a "name: value" line is treated alike).
        int cut = -1;
        for (int i = 0; i < line.size(); ++i) {
            if (line.at(i) == u'=' || line.at(i) == u':') {
                cut = i;
                break;
            }
        }
        if (cut < 0) continue;
        if (!IsSecretName(line.left(cut))) continue;
        QString value = line.mid(cut + 1);
        const bool carriageReturn = value.endsWith(u'\r');
        if (carriageReturn) value.chop(1);
        line = line.left(cut + 1) + Masked(value.trimmed()) + (carriageReturn ? QStringLiteral("\r") : QString());
    }
    return lines.join(u'\n');
}

QString SettingText(const QString& key, const QString& text) {
    if (IsSecretName(key)) return Masked(text);
    if (key == QLatin1String("CustomMessageHeaders")) return MaskHeaderLines(text);
    return text;
}
}  // namespace SecretMasking
