#include "pages/scheduler/SendDateFields.h"

#include "pages/RecordPages.h"
#include "texts/Say1.h"

#include <QSignalBlocker>

namespace SendDateFields {
namespace {
void FillNumbers(PopupMenu* control, int last) {
    const QSignalBlocker blocker(control);
    control->clear();
    for (int number = 1; number <= last; ++number) control->addItem(QString::number(number));
    control->setCurrentIndex(-1);
}
}  // namespace

void FillDays(PopupMenu* control) { FillNumbers(control, 31); }

void FillDayCounts(PopupMenu* control) { FillNumbers(control, 365); }

void FillMonths(PopupMenu* control) {
    const QSignalBlocker blocker(control);
    control->clear();
    control->addItems({Say1::January(), Say1::February(), Say1::March(), Say1::April(), Say1::May(), Say1::June(),
                       Say1::July(), Say1::August(), Say1::September(), Say1::October(), Say1::November(),
                       Say1::December()});
    control->setCurrentIndex(-1);
}

void SetMode(const Fields& fields, bool absolute, bool quietly) {
    const QColor black(0, 0, 0);
    const QColor grey(160, 160, 160);
    fields.day->setEnabled(absolute);
    fields.month->setEnabled(absolute);
    fields.days->setEnabled(!absolute);
    RecordPages::SetTextColour(fields.absoluteCaption, absolute ? black : grey);
    RecordPages::SetTextColour(fields.relativeCaption, absolute ? grey : black);
    const QList<PopupMenu*> other = absolute ? QList<PopupMenu*>{fields.days} : QList<PopupMenu*>{fields.day, fields.month};
    for (PopupMenu* popup : other) {
        const QSignalBlocker blocker(quietly ? popup : nullptr);
        popup->setCurrentIndex(-1);
    }
}
}  // namespace SendDateFields
