#include "contenttools/HtmlFileImport.h"

#include "codecs/TextEncoding.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace HtmlFileImport {
QString DeclaredCharset(const QByteArray& bytes) {
    // The declaration stands in the head; the first 64 KB are plenty.
    static const QRegularExpression meta(
        QStringLiteral("<meta\\b[^>]*?\\bcharset\\s*=\\s*[\"']?\\s*([A-Za-z0-9_.:()+-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = meta.match(QString::fromLatin1(bytes.left(65536)));
    return match.hasMatch() ? match.captured(1) : QString();
}

QString Decode(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder utf16(QStringDecoder::Utf16LE);
        return utf16(bytes.mid(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(QStringDecoder::Utf16BE);
        return utf16(bytes.mid(2));
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asUtf8 = utf8(bytes);
    if (!utf8.hasError()) return asUtf8;
    const QString declared = DeclaredCharset(bytes);
    if (!declared.isEmpty() && TextEncoding::IsKnown(declared)) return TextEncoding::Decode(bytes, declared);
    return TextEncoding::Decode(bytes, QStringLiteral("windows-1252"));
}

std::optional<QString> Read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return Decode(bytes);
}
}  // namespace HtmlFileImport
