#pragma once
// The text of an HTML file read for a mail body. A byte-order mark (UTF-8, UTF-16)
// decides and is removed; bytes that are valid UTF-8 are read as UTF-8; otherwise the
// character set of a <meta charset> or http-equiv declaration, when it names a known
// set; else Windows-1252.
#include <QByteArray>
#include <QString>
#include <optional>

namespace HtmlFileImport {
QString Decode(const QByteArray& bytes);
// The character set the file's own declaration names (empty when it names none).
QString DeclaredCharset(const QByteArray& bytes);
// The file's text, or nothing when the file cannot be read.
std::optional<QString> Read(const QString& path);
}  // namespace HtmlFileImport
