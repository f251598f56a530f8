#pragma once
// Prints styled text the way every printed sheet of the program is printed: laid out
// at a width of 520 points and drawn block by block, one block of at most 760 points
// high at 20, 20 on each page.
class QPrinter;
class QTextDocument;

namespace HealthPrinting {
// Prints a copy of document on printer (already set up). Returns false when the
// printer could not be started.
bool PrintStyledText(const QTextDocument& document, QPrinter* printer);
}  // namespace HealthPrinting
