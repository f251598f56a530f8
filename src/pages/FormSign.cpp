/*
 * Turns the condition of a record form into one state, and that state into colours, a status text
 * and the enabling of two buttons. Decide and LookOf touch no widget. Apply writes the look out
 * and leaves the fill on the canvas as a dynamic property, from which FillOf reads it back for
 * Draw.
 */
#include "pages/FormSign.h"

#include "pages/RecordPages.h"
#include "texts/SayProject.h"

#include <QLabel>
#include <QPainter>
#include <QWidget>

namespace FormSign {
namespace {
const char* const kFillProperty = "formSignFill";
const QColor kBlueFill(120, 152, 255), kBlue(22, 62, 255), kRedFill(255, 112, 112), kRed(255, 0, 0),
    kGreenFill(178, 243, 226), kGreen(0, 153, 114);
}  // namespace

State Decide(const Inputs& in) {
    if (in.listRows <= 0) return State::NoRecords;
    if (!in.recordShown) return State::NoRecordShown;
    // Tested before completeness, so an unedited record with a mandatory field empty stays
    // Unchanged, not Incomplete.
    if (!in.unsaved) return State::Unchanged;
    if (!in.complete) return State::Incomplete;
    return State::ReadyToSave;
}

Look LookOf(State state) {
    switch (state) {
    case State::NoRecords:
        return {kBlueFill, kBlue, SayProject::StatusNoRecordsAvailable(), false};
    case State::NoRecordShown:
        return {kBlueFill, kBlue, SayProject::StatusSelectRecord(), false};
    case State::Unchanged:
        return {kBlueFill, kBlue, QString(), false};
    case State::Incomplete:
        return {kRedFill, kRed, SayProject::StatusRequiredFieldMissing(), false};
    case State::ReadyToSave:
        return {kGreenFill, kGreen, QString(), true};
    case State::Gone:
        return {kRedFill, kRed, SayProject::StatusRecordGoneNotSaved(), false};
    }
    // Reached only by a value outside the enum; its buttons stay off.
    return {};
}

void Apply(State state, QWidget* sign, QLabel* status, QWidget* save, QWidget* reload) {
    const Look look = LookOf(state);
    RecordPages::SetTextColour(status, look.statusColour);
    status->setText(look.statusText);
    save->setEnabled(look.buttonsEnabled);
    reload->setEnabled(look.buttonsEnabled);
    // Must precede repaint(), which paints synchronously and would otherwise show the previous
    // fill.
    sign->setProperty(kFillProperty, look.fill);
    sign->repaint();
}

QColor FillOf(const QWidget* sign) {
    const QVariant fill = sign->property(kFillProperty);
    return fill.isValid() ? fill.value<QColor>() : kBlueFill;
}

void Draw(QPainter& g, const QColor& fill) {
    g.setPen(QColor(160, 160, 160));
    g.setBrush(Qt::NoBrush);
    g.drawRect(QRectF(0.5, 0.5, 39, 19));
    // Covers pixels 1 to 39 across and 1 to 19 down, so unscaled only the outline's left and top
    // edges stay grey.
    g.fillRect(QRect(1, 1, 39, 19), fill);
}

}  // namespace FormSign
