#pragma once
// The send-date fields of a scheduled mailing, alike on the scheduler page and in its
// editor: a day and a month for a fixed date, or a number of days after the
// subscription, with a caption over each way.
#include "widgets/Controls.h"

namespace SendDateFields {
struct Fields {
    PopupMenu* day = nullptr;
    PopupMenu* month = nullptr;
    PopupMenu* days = nullptr;
    Label* absoluteCaption = nullptr;
    Label* relativeCaption = nullptr;
};

// Fill a pop-up with its entries, none chosen, without a change signal.
void FillDays(PopupMenu* control);       // 1 to 31
void FillMonths(PopupMenu* control);     // January to December
void FillDayCounts(PopupMenu* control);  // 1 to 365

// Enables one way of giving the date, greys the other's caption and clears its choice.
// quietly: the clearing sends no change signal (a form being filled); otherwise it
// does, so the pop-up's handler marks the form changed.
void SetMode(const Fields& fields, bool absolute, bool quietly);
}  // namespace SendDateFields
