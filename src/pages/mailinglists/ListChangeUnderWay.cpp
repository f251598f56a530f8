// What the quit sees of a Save of the mailing lists page that still writes its change over
// the list's members in steps (methods of MailingListsPage): the change was saved by the
// user, so the quit names it for what it is and says that aborting it takes it back,
// rather than calling it unsaved input.
#include "pages/mailinglists/MailingListsPage.h"

#include "pages/SaveInSteps.h"
#include "platform/Localized.h"
#include "storage/MyLog.h"

namespace {
// %1 the list's label as stored, %2 its new label, %3 the members ("300,002 members"),
// %4 the profiles done out of all ("77,200 of 300,003"); the options' line has no new label.
ONDR_SAY(MailingListsPage, SayRelabelUnderWay,
         "     * The saved new label \"%2\" of the mailing list \"%1\" is being written over its %3 (profiles "
         "done: %4). Aborting takes the change back: the list keeps the label \"%1\".")
ONDR_SAY(MailingListsPage, SayOptionsUnderWay,
         "     * The saved options of the mailing list \"%1\" are being written over its %2 (profiles done: %3). "
         "Aborting takes the change back: the list keeps its options as they were.")
ONDR_SAY(MailingListsPage, SayMemberWord, "member")
ONDR_SAY(MailingListsPage, SayMembersWord, "members")
}  // namespace

bool MailingListsPage::ChangeUnderWay() const { return m_saveInSteps && m_saveInSteps->Running(); }

bool MailingListsPage::ChangeAbortable() const { return ChangeUnderWay() && !m_saveInSteps->CommitBegun(); }

QString MailingListsPage::ChangeUnderWayLine() const {
    if (!ChangeUnderWay()) return QString();
    const UnderWay& change = m_underWay;
    const QString members = SaveInSteps::Counted(change.members, SayMemberWord(), SayMembersWord());
    const QString done = m_saveInSteps->ProgressNow();
    // A label that differs only in letter case is no new label: the entries keep theirs.
    const bool relabel = change.to.compare(change.from, Qt::CaseInsensitive) != 0;
    return relabel ? SayRelabelUnderWay().arg(change.from, change.to, members, done)
                   : SayOptionsUnderWay().arg(change.from, members, done);
}

void MailingListsPage::StopChangeUnderWay() {
    if (!ChangeUnderWay()) return;
    m_saveInSteps->StopOrLetEnd();
    if (!ChangeUnderWay()) m_underWay = {};
}

void MailingListsPage::NoteQuitQuestionOutlived() { m_saveInSteps->NoteQuitQuestionOutlived(); }

void MailingListsPage::LogQuitReached(bool kept, bool outlivedQuestion) const {
    // Said where the user can read it later: whether the saved change stayed, and whether it
    // was stored before the quit came or while its question was open.
    const QString line =
        !kept              ? QStringLiteral("The saved change of the mailing list \"%1\" was taken back by the quit "
                                            "before it had reached every member.")
        : outlivedQuestion ? QStringLiteral("The saved change of the mailing list \"%1\" was stored by itself while "
                                            "the quit's question was open: it has reached every member and is kept.")
                           : QStringLiteral("The saved change of the mailing list \"%1\" was already being stored "
                                            "when the quit came: it has reached every member and is kept.");
    MyLog::Write(QStringLiteral("Info"), line.arg(m_underWay.from));
}
