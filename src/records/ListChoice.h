#pragma once
// The choice of mailing lists in a profile form, held against the lists it showed as
// subscribed when it was filled: what the user changed is the difference of the two, and
// only that difference is written onto the subscriptions as they are stored at the save
// (RecordWrites::RebuildSubscriptions), so that a change made meanwhile by another task
// stands beside the edit.
#include <QSet>
#include <QString>

namespace ListChoice {

struct Choice {
    QSet<QString> shown;   // subscribed (OK) when the form was filled
    QSet<QString> chosen;  // chosen now
};

// The choice after the stored subscriptions of list from went to list to: by a rename or a
// merge (copy false), which moves an OK entry of from to to when the profile is not in to
// (a merge into a list it is in keeps both), or by a duplicate (copy true), which gives to
// beside an OK entry of from. shown takes the move as the stored entries did; the user's
// edit stays, and an edit of from goes with it to to where from's entries moved (a choice
// of to itself wins over one that came from from).
Choice Followed(const Choice& choice, const QString& from, const QString& to, bool copy);

}  // namespace ListChoice
