#pragma once
// The progress text of a send as the activity window shows it: the mailing, its size,
// its recipients, the elapsed time and the delivered and refused messages so far.
#include "sending/SendProgress.h"

// From the run's progress (its state, start time, subject, size and recipient counters)
// at the given moment of the microsecond clock; empty while the state is Waiting. The
// recipients read 0 before they are chosen.
QString GetSendMailingStatus(const SendProgress& progress, double nowMicroseconds);
// The same at the present moment.
QString GetSendMailingStatus(const SendProgress& progress);

// Parts of the text, for their tests.
QString ElapsedTimeText(double seconds);            // "M:SS"
QString MailingSizeText(quint64 bytes);             // "2.50 KB", "1.00 MB"
QString SubjectForProgress(const QString& subject); // cut at 50 characters: "...… → " / " → "
