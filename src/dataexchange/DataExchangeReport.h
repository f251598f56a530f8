#pragma once
// Pieces of the result texts of the import and export.
#include <QString>

namespace DataExchangeReport {
// A file size in KB with one digit after the locale's decimal separator, always with
// its integer digits (512 bytes: "0.5", 1536 bytes: "1.5").
QString Kilobytes(qint64 bytes);
// "● " + label + " " + file name (without folder) + " → " + size + " KB".
QString FileLine(const QString& label, const QString& path);
}  // namespace DataExchangeReport
