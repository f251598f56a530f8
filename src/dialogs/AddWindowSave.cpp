#include "dialogs/AddWindowSave.h"

#include "dialogs/WGenericDialogues.h"
#include "platform/database/AsideCommit.h"
#include "texts/SayProject.h"
#include "widgets/ApplicationQuit.h"
#include "widgets/Controls.h"

namespace AddWindowSave {

void ShowStatus(Label* status, const QString& text, const QColor& colour) {
    QPalette palette = status->palette();
    palette.setColor(QPalette::WindowText, colour);
    status->setPalette(palette);
    status->setText(text);
}

void Begin(BevelButton* button, Label* status) {
    button->setEnabled(false);
    button->repaint();
    ShowStatus(status, SayProject::StatusAddingRecord(), kProgress);
    status->repaint();
}

void Refuse(BevelButton* button, Label* status, const QString& text) {
    ShowStatus(status, text, kRefusal);
    button->setEnabled(true);
}

bool MayClose(QWidget* window, bool unsavedInput) {
    if (ApplicationQuit::WithoutQuestions() || !unsavedInput) return true;
    return WGenericTwoButtonDialogue::ConfirmDiscard(window);
}

bool CloseWaitsForCommit(AsideCommit* commit, bool& ending) {
    if (!commit || !commit->Pending()) return false;
    if (!ApplicationQuit::IsQuitting()) return true;
    ending = true;
    commit->EndNow();
    ending = false;
    return false;
}

}  // namespace AddWindowSave
