#pragma once
// The progress text of a send as the activity window shows it: the mailing, its size,
// its recipients, the elapsed time and the delivered and refused messages so far.
#include "settings/AppState.h"

// From the send dictionary ("Status", "StartTime", "Subject", "MailingSize",
// "StatsRecipientsTotal", "StatsRecipientsSuccess", "StatsRecipientsFailed") at the
// given moment of the microsecond clock; empty while "Status" is Waiting. A counter not yet
// written reads 0.
QString GetSendMailingStatus(const Dictionary& communication, double nowMicroseconds);
// The same at the present moment.
QString GetSendMailingStatus(const Dictionary& communication);

// Parts of the text, for their tests.
QString ElapsedTimeText(double seconds);            // "M:SS"
QString MailingSizeText(quint64 bytes);             // "2.50 KB", "1.00 MB"
QString SubjectForProgress(const QString& subject); // cut at 50 characters: "...… → " / " → "
