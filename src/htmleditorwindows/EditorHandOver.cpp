// The editor's hand-over of the finished page to the form that opened it, and the
// exports of the generated page and its transcript.
#include "dialogs/WGenericDialogues.h"
#include "htmleditor/PageDocument.h"
#include "htmleditor/PageKeys.h"
#include "htmleditor/PageValues.h"
#include "htmleditorwindows/EditorTexts.h"
#include "htmleditorwindows/WCreateHTMLMailing.h"
#include "settings/FileTypes.h"
#include "storage/LastNativePath.h"
#include "storage/MyLog.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"

#include <QDir>
#include <QSaveFile>

void WCreateHTMLMailing::BBCreateMailing_Action(BevelButton* control) {
    control->setEnabled(false);
    control->repaint();
    // What is handed over is generated from the page as it is now, before anything is
    // read; a page that cannot be generated keeps the editor open.
    if (!GenerateNow()) {
        UpdateSign();
        return;
    }
    if (!FlagRecordSaved) {
        const QuestionButton answer = WGenericThreeButtonDialogue::Choose(
            this, SayProject::WindowNotificationSaveHTMLPageHeadline(), SayProject::WindowNotificationSaveHTMLPageMessage(),
            Say1::Yes(), Say1::No(), Say1::Cancel(), QuestionButton::Third);
        if (answer == QuestionButton::Third || (answer == QuestionButton::First && !SaveDocument())) {
            UpdateSign();
            return;
        }
    }
    // The form to write into. A form that was closed meanwhile (before the hand-over or
    // while one of its questions was open) is not brought back empty, and a page's form
    // that shows another record than the one the page was begun for (that record deleted,
    // or another chosen) is not written over: the user is told, nothing more is written
    // and the editor stays open with its page.
    QPointer<MailingTarget> target;
    const auto lost = [this, &target] {
        const bool closed = !target;
        if (!closed && target->ShownRecord() == m_targetRecord) return false;
        WGenericOneButtonDialogue::instance()->ShowMe(
            this, closed ? EditorTexts::SayFormClosedHeadline() : EditorTexts::SayRecordGoneHeadline(),
            closed ? EditorTexts::SayFormClosedMessage() : EditorTexts::SayRecordGoneMessage(), Say1::Okay());
        UpdateSign();
        return true;
    };
    const bool known = FlagOpenedFromDocument || MyOrigin.has_value();
    if (FlagOpenedFromDocument) target = MailingTargets::Find(MailingForm::MailingsPage);
    else if (known) target = m_target;
    if (known && lost()) return;
    if (known && !MailingContents.value(0).isEmpty()) {
        QWidget* overwriteOwner = FlagOpenedFromDocument ? target->Window() : this;
        if (!target->HtmlBody().isEmpty() &&
            !WGenericTwoButtonDialogue::Confirm(overwriteOwner, SayProject::WindowConfirmActionHeadline(),
                                                SayProject::WindowConfirmOverwriteHTMLBodyMessage(),
                                                SayProject::ButtonConfirmProceed(), Say1::Cancel())) {
            UpdateSign();
            return;
        }
        if (lost()) return;  // the form went, or moved on, while the question was open
        // A page without a title of its own leaves the subject the user typed.
        const QString title = PageGeneration::TextOf(PageContents.value(PageKey::PageTitle));
        if (!title.trimmed().isEmpty()) target->SetSubject(title);
        target->SetHtmlBody(MailingContents.value(0));
        const QString transcript = MailingContents.value(1);
        const bool useTranscript = WGenericTwoButtonDialogue::Confirm(
            target->Window(), SayProject::WindowConfirmUseTranscriptedTextBodyHeadline(),
            SayProject::WindowConfirmUseTranscriptedTextBodyMessage(), Say1::Yes(), Say1::No());
        // The page has been handed over either way: "No" only keeps the form's text body.
        if (lost()) return;
        if (useTranscript) target->SetTextBody(transcript);
    }
    FlagRecordSaved = true;
    close();
}

bool WCreateHTMLMailing::ExportSourceHTML() { return ExportSource(0, FileTypes::HTMLFilter()); }

bool WCreateHTMLMailing::ExportSourceText() {
    return ExportSource(1, FileTypes::UnicodeText().NameFilter());
}

bool WCreateHTMLMailing::ExportSource(int entry, const QString& filter) {
    if (PageDocument::IsEmpty(PageContents)) {
        WGenericOneButtonDialogue::instance()->ShowMe(this, SayProject::WindowHTMLAssistantExportErrorHeadline(),
                                                      SayProject::WindowHTMLAssistantExportErrorMessage(),
                                                      Say1::Okay());
        return false;
    }
    // The export holds the page as it is now, whatever generation is under way.
    if (!GenerateNow()) return false;
    const QString text = MailingContents.value(entry);
    const QString path = ChooseFile(true, filter, QString());
    if (path.isEmpty()) return false;
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    // Remembered once the file exists: the folder memory takes only existing paths.
    SetLastNativePath(path);
    if (!written) {
        MyLog::Write(QStringLiteral("Error"),
                     QStringLiteral("WCreateHTMLMailing.ExportSource: ") + QDir::toNativeSeparators(path) +
                         QStringLiteral(": ") + file.errorString(),
                     true);
        return false;
    }
    return true;
}
