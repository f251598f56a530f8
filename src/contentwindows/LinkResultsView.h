#pragma once
// What the two hyperlink validators (the content tools' and the HTML editor's) show
// alike: the list of results with its verdict colours, its striped rows and the
// turning wheel while a check runs.
#include "contenttools/LinkVerification.h"

#include <QColor>

class BevelButton;
class Canvas;
class Label;
class Listbox;
class QPainter;

namespace LinkResultsView {
// The colour of a verdict's text ("TRUE", "FALSE", "TIMEOUT"); invalid for any other.
QColor VerdictColour(const QString& verdict);
// Lists the finished check's results, numbered, and reports the task as completed.
void ShowResults(Listbox* list, const QList<std::pair<QString, QString>>& repository, Label* status,
                 BevelButton* cancelClose);
// The handlers' painting: striped rows, the verdict column in its colour, the wheel.
bool PaintRowBackground(Listbox* list, QPainter& g, int row, int column);
bool PaintVerdict(Listbox* list, QPainter& g, int row, int column, int x);
void PaintWheel(Canvas* canvas, QPainter& g, int step);
}  // namespace LinkResultsView
