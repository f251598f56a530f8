/*
 * Splits a choice into the user's additions and removals, carries these and the shown lists across
 * a rename, merge or duplicate, then rebuilds the chosen set from them.
 */
#include "records/ListChoice.h"

namespace ListChoice {

Choice Followed(const Choice& choice, const QString& from, const QString& to, bool copy) {
    if (from.isEmpty() || to.isEmpty() || from == to) return choice;
    QSet<QString> added = choice.chosen - choice.shown;
    QSet<QString> removed = choice.shown - choice.chosen;
    Choice next{choice.shown, {}};
    if (copy) {
        if (choice.shown.contains(from)) next.shown.insert(to);
    } else if (!choice.shown.contains(to)) {
        if (next.shown.remove(from)) next.shown.insert(to);
        if (added.remove(from)) added.insert(to);
        // With A shown, only B chosen and A renamed to B, the removal of A is dropped, so B ends
        // both shown and chosen.
        if (removed.remove(from) && !added.contains(to)) removed.insert(to);
    }
    next.chosen = (next.shown - removed) | added;
    return next;
}

}  // namespace ListChoice
