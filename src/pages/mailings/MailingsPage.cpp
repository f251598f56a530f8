#include "pages/mailings/MailingsPage.h"

#include "htmleditorwindows/WCreateHTMLMailing.h"

#include "pages/RecordPages.h"
#include "pages/TemplateFromMailing.h"
#include "texts/SayProject.h"

#include "pages/RecordPages.h"
#include "platform/PackedAttachments.h"

#include <QSignalBlocker>

#include "pages/TaskMenus.h"
#include "pages/WMainTexts.h"
#include "texts/SayProject.h"

MailingsPage::MailingsPage(const MailingsPageControls& controls, ControlRegistry& registry, Dictionary& dbStatus, QObject* parent)
    : Page(registry, dbStatus, parent), ui(controls) {
    setObjectName(QStringLiteral("MailingsPage"));
}

QStringList MailingsPage::StatusKeys() {
    return {QString::fromLatin1(DBStatusKey::UnsavedActionsTabMailing), QString::fromLatin1(DBStatusKey::MailingHasRecipients)};
}

QStringList MailingsPage::Setup() {
    TaskMenus::DrawDots(ui.Tab2BBTasks);
    return Page::Setup();
}

// Handlers whose behaviour comes with the page's own subsystem do nothing until then
// (and report an event as not handled).
void MailingsPage::Tab2BBFormatHTMLMenu_Action(BevelButton* /*control*/, QAction* /*item*/) {}
void MailingsPage::Tab2BBFormatHTMLMenu_Open(BevelButton* /*control*/) {}
void MailingsPage::Tab2BBFormatInsertList_Action(BevelButton* /*control*/) {}
void MailingsPage::Tab2BBFormatInsertTable_Action(BevelButton* /*control*/) {}
void MailingsPage::Tab2BBFormatInsertLink_Action(BevelButton* /*control*/) {}
void MailingsPage::Tab2BBFormatInsertImage_Action(BevelButton* /*control*/) {}
void MailingsPage::Tab2BBPreviewHTML_Action(BevelButton* /*control*/) {}
void MailingsPage::Tab2BBFormatColours_Action(BevelButton* /*control*/) {}
void MailingsPage::Tab2BBFormatFonts_Open(BevelButton* /*control*/) {}
void MailingsPage::Tab2BBFormatFonts_Action(BevelButton* /*control*/, QAction* /*item*/) {}
void MailingsPage::Tab2BBFormatHTMLMailingAssistant_Action(BevelButton* control) {
    // The editor enables the button again when it closes.
    control->setEnabled(false);
    (new WCreateHTMLMailing())->ShowMe1(QStringLiteral("WMain.Tab2"));
}
void MailingsPage::Tab2BBFormatHTMLStructure_Action(BevelButton* /*control*/) {}
void MailingsPage::Tab2BBFormatImportHTMLFile_Action(BevelButton* /*control*/) {}
void MailingsPage::Tab2TFSubject_TextChange(TextField* /*control*/) {}
bool MailingsPage::Tab2TFSubject_ContextualMenuAction(TextField* /*control*/, QAction* /*item*/) { return false; }
bool MailingsPage::Tab2TFSubject_ConstructContextualMenu(TextField* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
void MailingsPage::Tab2TFSubject_MouseEnter(TextField* /*control*/) {}
void MailingsPage::Tab2TFSubject_MouseExit(TextField* /*control*/) {}
void MailingsPage::Tab2PMMailingLanguage_Change(PopupMenu* /*control*/) {}
void MailingsPage::Tab2PMMailingTemplate_Change(PopupMenu* /*control*/) {}
void MailingsPage::Tab2LBAttachments_Change(Listbox* /*control*/) {}
void MailingsPage::Tab2LBAttachments_DropObject(Listbox* /*control*/, const QMimeData* /*item*/, int /*action*/) {}
void MailingsPage::Tab2LBAttachments_Open(Listbox* /*control*/) {}
void MailingsPage::Tab2LBAttachments_MouseExit(Listbox* /*control*/) {}
void MailingsPage::Tab2LBAttachments_MouseEnter(Listbox* /*control*/) {}
void MailingsPage::Tab2BBAttachmentsAdd_Action(BevelButton* /*control*/) {}
void MailingsPage::Tab2BBAttachmentsDelete_Action(BevelButton* /*control*/) {}
void MailingsPage::Tab2TPMailBodies_Change(TabPanel* /*control*/) {}
void MailingsPage::Tab2TPMailBodies_MouseEnter(TabPanel* /*control*/) {}
void MailingsPage::Tab2TPMailBodies_MouseExit(TabPanel* /*control*/) {}
bool MailingsPage::Tab2TAMessageBodyText_ContextualMenuAction(MyTextArea* /*control*/, QAction* /*item*/) { return false; }
void MailingsPage::Tab2TAMessageBodyText_TextChange(MyTextArea* /*control*/) {}
bool MailingsPage::Tab2TAMessageBodyText_ConstructContextualMenu(MyTextArea* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
void MailingsPage::Tab2TAMessageBodyHTML_TextChange(MyTextArea* /*control*/) {}
bool MailingsPage::Tab2TAMessageBodyHTML_ConstructContextualMenu(MyTextArea* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
bool MailingsPage::Tab2TAMessageBodyHTML_ContextualMenuAction(MyTextArea* /*control*/, QAction* /*item*/) { return false; }
void MailingsPage::Tab2BBMailingReset_Action(BevelButton* /*control*/) {}
void MailingsPage::Tab2BBMailingSend_Action(BevelButton* /*control*/) {}
void MailingsPage::Tab2BBMailingSaveAsTemplate_Action(BevelButton* control) {
    control->setEnabled(false);
    control->repaint();
    TemplateFromMailing::Source source;
    TemplateFromMailing::PageSource(QStringLiteral("WMain.TabMailing"), Controls(), source);
    const QString label = TemplateFromMailing::CreateTemplateFromMailing(source, parent(), Controls());
    if (label.compare(u"FALSE", Qt::CaseInsensitive) == 0) {
        DBStatus().insert(QString::fromLatin1(DBStatusKey::UnsavedActionsTabMailing), true);
        control->setEnabled(true);
        return;
    }
    DBStatus().insert(QString::fromLatin1(DBStatusKey::UnsavedActionsTabMailing), false);
    RecordPages::SetTextColour(ui.Tab2STStatus, QColor(22, 62, 255));
    ui.Tab2STStatus->setText(SayProject::StatusTemplateAdded() + u' ' + label);
}
void MailingsPage::Tab2CSignForm_Paint(Canvas* /*control*/, QPainter& /*g*/) {}
void MailingsPage::Tab2STStatistics_Open(Label* /*control*/) {}
void MailingsPage::Tab2BBTasks_Open(BevelButton* control) {
    TaskMenus::Fill(control, {SayProject::ValidateLinks(), SayProject::SendPreview()});
}
void MailingsPage::Tab2BBTasks_Action(BevelButton* /*control*/, QAction* /*item*/) {}

// ---- Form reset ------------------------------------------------------------------------

void MailingsPage::ResetForm(bool complete) {
    const QString unsavedKey = QString::fromLatin1(DBStatusKey::UnsavedActionsTabMailing);
    const bool keep = !complete && DBStatus().value(unsavedKey).toBool();
    const QString list = keep ? ui.Tab2PMMailingList->currentText() : QString();
    const QString language = keep ? ui.Tab2PMMailingLanguage->currentText() : QString();
    const QString templ = keep ? ui.Tab2PMMailingTemplate->currentText() : QString();
    if (!keep) ui.Tab2STStatistics->clear();
    if (complete) {
        for (QWidget* w : std::initializer_list<QWidget*>{ui.Tab2TFSubject, ui.Tab2TAMessageBodyText,
                                                          ui.Tab2TAMessageBodyHTML}) {
            const QSignalBlocker blocker(w);
            if (auto* field = qobject_cast<TextField*>(w)) field->clear();
            if (auto* area = qobject_cast<TextArea*>(w)) area->clear();
        }
        {
            const QSignalBlocker blocker(ui.Tab2TPMailBodies);
            ui.Tab2TPMailBodies->setCurrentIndex(0);
        }
        {
            const QSignalBlocker blocker(ui.Tab2LBAttachments);
            ui.Tab2LBAttachments->setRowCount(0);
        }
        PackedAttachments::EmptyFolder(RecordPages::WorkFolder("NewMailing/Attachments"));
    }
    QStringList lists, languages, templates;
    QString error;
    if (!RecordQueries::LoadLabels(App().DBMailingLists, QStringLiteral("Lists"), lists, &error) ||
        !RecordQueries::LoadLabels(App().DBMailingLanguages, QStringLiteral("Languages"), languages, &error) ||
        !RecordQueries::LoadLabels(App().DBMailingTemplates, QStringLiteral("Templates"), templates, &error))
        RecordPages::LogFailure(QStringLiteral("ResetTabForm TabMailing"), error);
    RecordPages::FillPopup(ui.Tab2PMMailingList, lists, list);
    RecordPages::FillPopup(ui.Tab2PMMailingLanguage, languages, language);
    RecordPages::FillPopup(ui.Tab2PMMailingTemplate, templates, templ);
    if (keep && (ui.Tab2PMMailingList->currentText() != list || ui.Tab2PMMailingLanguage->currentText() != language))
        ui.Tab2STStatistics->clear();  // the counted list or language is gone
    if (complete) DBStatus().insert(unsavedKey, false);
    ui.Tab2CSignForm->update();
}
