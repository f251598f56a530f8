/*
 * Keeps one set of question functions for the whole program and passes each Ask call to its
 * function; a question with no function set answers as cancelled.
 */
#include "pages/userprofiles/ProfilePickers.h"

namespace ProfilePickers {
namespace {
Questions& Installed() {
    static Questions questions;
    return questions;
}
const QString kCancel = QStringLiteral("*2");
}  // namespace

void Install(Questions questions) { Installed() = std::move(questions); }

QVariantList AskLists() {
    if (Installed().lists) return Installed().lists();
    return {kCancel};
}

QVariant AskLanguage() {
    if (Installed().language) return Installed().language();
    return kCancel;
}

QVariant AskStatus() {
    if (Installed().status) return Installed().status();
    return kCancel;
}

// The emptiness test must come first, as constFirst needs an element.
bool Cancelled(const QVariantList& lists) { return !lists.isEmpty() && lists.constFirst().toString() == kCancel; }

bool Cancelled(const QVariant& answer) { return answer.typeId() == QMetaType::QString && answer.toString() == kCancel; }

}  // namespace ProfilePickers
