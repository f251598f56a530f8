// What the quit sees of a change of the languages page that is still written over the
// profiles in steps (methods of LanguagesPage): a deletion, or a saved new label. The user
// asked for it, so the quit names it for what it is and says what aborting it does, rather
// than calling it unsaved input or dropping it without a word.
#include "pages/languages/LanguagesPage.h"

#include "pages/SaveInSteps.h"
#include "platform/Localized.h"
#include "storage/MyLog.h"

namespace {
// %1 the language's label as stored, %2 the replacement or the new label, %3 its profiles
// ("300,000 profiles"), %4 the profiles done out of all ("193,000 of 300,001").
ONDR_SAY(LanguagesPage, SayDeletionUnderWay,
         "     * The deletion of the language \"%1\" is being written over its %3, which take the language \"%2\" "
         "(profiles done: %4). Aborting takes the deletion back: the language \"%1\" stays, and so do its "
         "profiles' settings.")
ONDR_SAY(LanguagesPage, SayRelabelUnderWay,
         "     * The saved new label \"%2\" of the language \"%1\" is being written over its %3 (profiles done: "
         "%4). Aborting takes the change back: the language keeps the label \"%1\".")
ONDR_SAY(LanguagesPage, SayProfileWord, "profile")
ONDR_SAY(LanguagesPage, SayProfilesWord, "profiles")
}  // namespace

bool LanguagesPage::ChangeAbortable() const { return ChangeUnderWay() && !m_saveInSteps->CommitBegun(); }

QString LanguagesPage::ChangeUnderWayLine() const {
    if (!ChangeUnderWay()) return QString();
    const UnderWay& change = m_underWay;
    return (change.deletion ? SayDeletionUnderWay() : SayRelabelUnderWay())
        .arg(change.from, change.to, SaveInSteps::Counted(change.profiles, SayProfileWord(), SayProfilesWord()),
             m_saveInSteps->ProgressNow());
}

void LanguagesPage::StopChangeUnderWay() {
    if (!ChangeUnderWay()) return;
    m_saveInSteps->StopOrLetEnd();
    if (!ChangeUnderWay()) m_underWay = {};
}

void LanguagesPage::NoteQuitQuestionOutlived() { m_saveInSteps->NoteQuitQuestionOutlived(); }

void LanguagesPage::LogQuitReached(bool kept, bool outlivedQuestion) const {
    // Said where the user can read it later: whether the change stayed, and whether it was
    // stored before the quit came or while its question was open.
    const QString change = m_underWay.deletion ? QStringLiteral("deletion") : QStringLiteral("saved new label");
    const QString line =
        !kept              ? QStringLiteral("The %2 of the language \"%1\" was taken back by the quit before it had "
                                            "reached every profile.")
        : outlivedQuestion ? QStringLiteral("The %2 of the language \"%1\" was stored by itself while the quit's "
                                            "question was open: it has reached every profile and is kept.")
                           : QStringLiteral("The %2 of the language \"%1\" was already being stored when the quit "
                                            "came: it has reached every profile and is kept.");
    MyLog::Write(QStringLiteral("Info"), line.arg(m_underWay.from, change));
}
