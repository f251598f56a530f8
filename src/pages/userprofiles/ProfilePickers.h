#pragma once
// The three questions a bulk task of the profile page asks before it changes the marked
// profiles: the lists, the language and the status to use for all of them. Each answers
// as its picker window does: the lists as the chosen labels in row order (empty when none
// is chosen) or the single element "*2" when cancelled; the language as its label or
// "*2"; the status as the chosen row (0 "Active", 1 "Disabled", 2 "Blocked") or "*2".
#include <QVariant>
#include <QVariantList>
#include <functional>

namespace ProfilePickers {

struct Questions {
    std::function<QVariantList()> lists;
    std::function<QVariant()> language;
    std::function<QVariant()> status;
};
// Puts other questions in place of the picker windows; an empty one asks its window again.
void Install(Questions questions);

QVariantList AskLists();
QVariant AskLanguage();
QVariant AskStatus();

// Whether an answer is the pickers' cancel answer.
bool Cancelled(const QVariantList& lists);
bool Cancelled(const QVariant& answer);

}  // namespace ProfilePickers
