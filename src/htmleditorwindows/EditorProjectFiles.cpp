// The editor's project files: saving, loading from the task menu, and opening a file
// that the operating system handed to the program.
#include "dialogs/WGenericDialogues.h"
#include "htmleditor/PageDocument.h"
#include "htmleditor/ProjectFile.h"
#include "htmleditorwindows/EditorTexts.h"
#include "htmleditorwindows/WCreateHTMLMailing.h"
#include "settings/FileTypes.h"
#include "storage/LastNativePath.h"
#include "storage/MyLog.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"

#include <QFileInfo>

namespace {
QString ProjectFilter() { return FileTypes::ProjectFile().NameFilter(); }
}  // namespace

bool WCreateHTMLMailing::SaveDocument() {
    if (PageDocument::IsEmpty(PageContents)) {
        WGenericOneButtonDialogue::instance()->ShowMe(this, SayProject::WindowHTMLAssistantSaveErrorHeadline(),
                                                      SayProject::WindowHTMLAssistantNothingToSaveMessage(),
                                                      Say1::Okay());
        return false;
    }
    const QString path = ChooseFile(true, ProjectFilter(), EditorTexts::SaySuggestedFileName());
    if (path.isEmpty()) return false;
    ProjectFile::Failure failure;
    const bool saved = ProjectFile::Save(path, PageContents, &failure);
    // Remembered once the file exists: the folder memory takes only existing paths.
    SetLastNativePath(path);
    if (!saved) {
        WGenericOneButtonDialogue::instance()->ShowMe(this, SayProject::WindowHTMLAssistantSaveErrorHeadline(),
                                                      SayProject::WindowHTMLAssistantSaveErrorMessage(), Say1::Okay());
        MyLog::Write(QStringLiteral("Error"), ProjectFile::LogLine(QStringLiteral("WCreateHTMLMailing.SaveDocument"), failure));
        return false;
    }
    FlagUnsavedModifications = false;
    FlagRecordSaved = true;
    return true;
}

bool WCreateHTMLMailing::LoadDocument() {
    if (FlagUnsavedModifications &&
        !WGenericTwoButtonDialogue::Confirm(this, SayProject::WindowConfirmActionHeadline(),
                                            SayProject::WindowConfirmHTMLNewsletterNewPage(),
                                            SayProject::ButtonConfirmProceed(), Say1::Cancel()))
        return false;
    const QString path = ChooseFile(false, ProjectFilter(), QString());
    SetLastNativePath(path);
    if (path.isEmpty() || !QFileInfo::exists(path)) return false;
    return ReadProject(path, true);
}

bool WCreateHTMLMailing::OpenDocument(const QString& file) {
    if (FlagUnsavedModifications &&
        !WGenericTwoButtonDialogue::Confirm(this, SayProject::WindowConfirmActionHeadline(),
                                            SayProject::WindowConfirmHTMLNewsletterNewPage(),
                                            SayProject::ButtonConfirmProceed(), Say1::Cancel()))
        return false;
    return ReadProject(file, false);
}

bool WCreateHTMLMailing::ReadProject(const QString& file, bool loaded) {
    // The file is read and checked apart; only a sound page replaces the current one.
    QVariantMap page;
    ProjectFile::Failure failure;
    if (!ProjectFile::Load(file, &page, &failure)) {
        WGenericOneButtonDialogue::instance()->ShowMe(this, SayProject::WindowHTMLAssistantLoadErrorHeadline(),
                                                      SayProject::WindowHTMLAssistantLoadErrorMessage(), Say1::Okay());
        MyLog::Write(QStringLiteral("Error"), ProjectFile::LogLine(QStringLiteral("WCreateHTMLMailing.LoadDocument"), failure));
        return false;
    }
    PageContents = page;
    CreateMailing();
    // Loaded through the task menu it counts as saved; opened from the desktop, as fresh.
    FlagUnsavedModifications = false;
    FlagRecordSaved = loaded;
    UpdateSign();
    return true;
}

bool WCreateHTMLMailing::ShowMe2(const QString& file) {
    // The finished mailing goes to the Mailings page, which the main window shows now.
    if (MailingTarget* mailings = MailingTargets::Find(MailingForm::MailingsPage)) mailings->ShowForm();
    InitializeDocument();
    FlagOpenedFromDocument = true;
    show();
    raise();
    activateWindow();
    OpenDocument(file);
    return true;
}
