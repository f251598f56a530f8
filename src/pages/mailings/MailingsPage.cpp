/*
 * Runs the form in which a mailing is written, checked for readiness and sent. A change of list or
 * language starts a recipient count aside; its result goes into the statistics label and the
 * MailingHasRecipients flag in DBStatus. ApplyFormState derives the state from the controls and
 * that flag, and runs with each paint of the sign, so a handler that changes something asks for a
 * paint. Texts, attachments and templates are worked by the EditorPanel, which shares the page's
 * unsaved flag and staging folder. SendMailing gathers the same controls into one request for
 * PageServices.
 */
#include "pages/mailings/MailingsPage.h"

#include "dialogs/WGenericDialogues.h"
#include "pages/EditorPanel.h"
#include "pages/MailingTasks.h"
#include "pages/PageServices.h"
#include "pages/RecordPages.h"
#include "widgets/TaskMenus.h"
#include "pages/TemplateFromMailing.h"
#include "pages/WMainTexts.h"
#include "codecs/PackedAttachments.h"
#include "settings/AppState.h"
#include "database/AsideRead.h"
#include "records/RecordQueries.h"
#include "sending/RecipientSelection.h"
#include "sending/SendEngine.h"
#include "storage/Identifiers.h"
#include "storage/MyLog.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "texts/TextComposition.h"

#include <QDateTime>
#include <QLocale>
#include <QPainter>
#include <QSignalBlocker>

namespace MailingsPageTexts {
ONDR_SAY(MailingsPage, SayTemplateLoadFailedHeadline, "The template could not be loaded !")
ONDR_SAY(MailingsPage, SayTemplateLoadFailedMessage,
         "The template could not be read from the database. The form has not been changed.")
// What the send button's tip lists while the button is greyed.
ONDR_SAY(MailingsPage, SaySendNeedsHeadline, "The mailing can be sent once it has:")
ONDR_SAY(MailingsPage, SaySendNeedsList, "a mailing list")
ONDR_SAY(MailingsPage, SaySendNeedsLanguage, "a language")
ONDR_SAY(MailingsPage, SaySendNeedsSubject, "a subject")
ONDR_SAY(MailingsPage, SaySendNeedsText, "a text")
ONDR_SAY(MailingsPage, SaySendNeedsRecipients, "recipients in the chosen list and language")
}  // namespace MailingsPageTexts

namespace {
// The stronger blue and green colour the status line, the paler pair fills the sign. Blue stands
// for a mailing that is not ready, green for one that can be sent.
const QColor kBlue(22, 62, 255);
const QColor kSignBlue(120, 152, 255);
const QColor kGreen(0, 153, 114);
const QColor kSignGreen(178, 243, 226);
const QColor kFrame(160, 160, 160);
}  // namespace

// The page keeps a reference to the controls, not a copy, so the structure must outlive it. The
// panel is given the unsaved key and the staging folder that reset and send use here; with other
// values its edits and files would be missed by them.
MailingsPage::MailingsPage(const MailingsPageControls& controls, ControlRegistry& registry, Dictionary& dbStatus, QObject* parent)
    : Page(registry, dbStatus, parent), ui(controls) {
    setObjectName(QStringLiteral("MailingsPage"));
    EditorPanel::Members m = ONDR_PANEL_MEMBERS(ui, Tab2, ui.Tab2TFSubject, MailingForm::MailingsPage);
    m.unsavedKey = QString::fromLatin1(DBStatusKey::UnsavedActionsTabMailing);
    m.stagingFolder = StagingFolder();
    m.attachmentHint = WMainTexts::SayInfoAttachmentsShort();
    m.subjectList = PlaceholderMenus::SubjectList::A;
    m_panel = new EditorPanel(m, dbStatus, this);
}

QStringList MailingsPage::StatusKeys() {
    return {QString::fromLatin1(DBStatusKey::UnsavedActionsTabMailing), QString::fromLatin1(DBStatusKey::MailingHasRecipients)};
}

QStringList MailingsPage::Setup() {
    TaskMenus::DrawDots(ui.Tab2BBTasks);
    return m_panel->Bind(Controls()) + Page::Setup();
}

// ResetTabForm and MailingLoad spell this path themselves, so a new folder has to be entered there
// too.
QString MailingsPage::StagingFolder() { return RecordPages::WorkFolder("NewMailing/Attachments"); }

QWidget* MailingsPage::Window() const { return qobject_cast<QWidget*>(parent()); }

// ---- Form state ----------------------------------------------------------------------------

void MailingsPage::Tab2PMMailingList_Change(PopupMenu* /*control*/) { ChoiceChanged(); }
void MailingsPage::Tab2PMMailingLanguage_Change(PopupMenu* /*control*/) { ChoiceChanged(); }

// The count comes first because it lowers the recipient flag at once; the repaint, which runs
// immediately, then shows the mailing as not ready instead of judging the new choice by the old
// count. With one pop-up still open no count starts, and the repaint just takes in the new choice.
void MailingsPage::ChoiceChanged() {
    CountMailingRecipients();
    DBStatus().insert(QString::fromLatin1(DBStatusKey::UnsavedActionsTabMailing), true);
    ui.Tab2CSignForm->repaint();
}

void MailingsPage::CountMailingRecipients() {
    // Leaves the label and the flag as they were. A caller that must not keep an old count clears
    // them itself, as ChoicesMade does.
    if (ui.Tab2PMMailingList->currentIndex() < 0 || ui.Tab2PMMailingLanguage->currentIndex() < 0) return;
    const QString list = ui.Tab2PMMailingList->currentText();
    const QString language = ui.Tab2PMMailingLanguage->currentText();
    const QString flag = QString::fromLatin1(DBStatusKey::MailingHasRecipients);
    // The count reads every profile: it runs aside, and the mailing is not ready meanwhile.
    ui.Tab2STStatistics->setText(SayProject::PleaseWaitDBAccessShort());
    DBStatus().insert(flag, false);
    // The first function counts aside and touches no control; the second takes the result back to
    // the form. Both hold copies of the labels, since they can run after this method has returned
    // and the pop-ups may have moved on by then.
    AsideRead::Start<int>(
        App().DBUserProfiles, this,
        [list, language](Database& profiles) -> std::optional<int> {
            bool ok = false;
            // A failed read becomes an empty optional, so it stays distinct from a true count of
            // 0, which is shown as a number.
            const int count = RecipientSelection::Count(profiles, list, language, &ok);
            return ok ? std::optional<int>(count) : std::nullopt;
        },
        [this, list, language, flag](std::optional<int> count) {
            // A count of an earlier choice is dropped: the later one has its own.
            if (ui.Tab2PMMailingList->currentIndex() < 0 || ui.Tab2PMMailingLanguage->currentIndex() < 0 ||
                ui.Tab2PMMailingList->currentText() != list || ui.Tab2PMMailingLanguage->currentText() != language)
                return;
            if (!count) {
                // An unknown count never lets the mailing look ready.
                ui.Tab2STStatistics->clear();
                DBStatus().insert(flag, false);
                MyLog::Write(QStringLiteral("Error"),
                             QStringLiteral("WMain.CountMailingRecipients: The recipients could not be counted."));
            } else {
                ui.Tab2STStatistics->setText(RecipientCountText(*count));
                DBStatus().insert(flag, *count >= 1);
            }
            ApplyFormState();
            ui.Tab2CSignForm->update();
        });
}

void MailingsPage::ChoicesMade() {
    // Unlike ChoiceChanged this leaves the unsaved flag alone, because a choice made by the
    // program is no edit by the user.
    if (ui.Tab2PMMailingList->currentIndex() >= 0 && ui.Tab2PMMailingLanguage->currentIndex() >= 0) {
        CountMailingRecipients();
    } else {
        ui.Tab2STStatistics->clear();
        DBStatus().insert(QString::fromLatin1(DBStatusKey::MailingHasRecipients), false);
    }
    // The page may be hidden (the load runs from another page), where a paint would
    // not come before the page is shown: the state is decided now.
    ApplyFormState();
    ui.Tab2CSignForm->update();
}

QString MailingsPage::RecipientCountText(qint64 count) {
    return TextComposition::CountWithText(count, SayProject::StatusRecipientsSelectedSingular(),
                                          SayProject::StatusRecipientsSelectedPlural(), TextComposition::CountForm::Grouped);
}

void MailingsPage::Tab2STStatistics_Open(Label* control) { control->setText(RecipientCountText(0)); }

// Reads the controls afresh at each call and keeps no state of its own, so it may be called as
// often as needed. Status line and tip are first set for the unready case; only the ready branch
// at the end replaces the status.
MailingsPage::FormState MailingsPage::ApplyFormState() {
    const bool listChosen = ui.Tab2PMMailingList->currentIndex() >= 0;
    const bool languageChosen = ui.Tab2PMMailingLanguage->currentIndex() >= 0;
    const QString subject = ui.Tab2TFSubject->text();
    const bool anyBody = !ui.Tab2TAMessageBodyText->toPlainText().isEmpty() ||
                         !ui.Tab2TAMessageBodyHTML->toPlainText().isEmpty();
    RecordPages::SetTextColour(ui.Tab2STStatus, kBlue);
    ui.Tab2STStatus->setText(SayProject::StatusMailingsFormInitial());
    // Flag and label must agree: a text that begins with 0 counts as no recipients even while the
    // flag is true. One character is looked at, so 10 or 205 passes. A flag not yet in DBStatus
    // reads as false.
    const bool hasRecipients =
        DBStatus().value(QString::fromLatin1(DBStatusKey::MailingHasRecipients), false).toBool() &&
        !ui.Tab2STStatistics->text().startsWith(u'0');
    // A greyed send button says what the mailing still lacks.
    QStringList missing;
    // The list is empty in exactly the case where ready becomes true below, so a new condition
    // belongs in both places. Example: a list and a subject are given, but no language and no
    // body; the tip then names a language and a text. Recipients are left out there, because
    // without both choices nothing was counted. While a count is running they are named as
    // lacking.
    if (!listChosen) missing << MailingsPageTexts::SaySendNeedsList();
    if (!languageChosen) missing << MailingsPageTexts::SaySendNeedsLanguage();
    if (subject.isEmpty()) missing << MailingsPageTexts::SaySendNeedsSubject();
    if (!anyBody) missing << MailingsPageTexts::SaySendNeedsText();
    if (listChosen && languageChosen && !hasRecipients) missing << MailingsPageTexts::SaySendNeedsRecipients();
    ui.Tab2BBMailingSend->setToolTip(
        missing.isEmpty() ? QString()
                          : MailingsPageTexts::SaySendNeedsHeadline() + QStringLiteral("\n\u2022 ") +
                                missing.join(QStringLiteral("\n\u2022 ")));
    // One choice or one character is enough to leave this branch, and with it the reset button
    // comes on.
    if (!listChosen && !languageChosen && subject.isEmpty() && !anyBody) {
        for (BevelButton* b : {ui.Tab2BBTasks, ui.Tab2BBMailingSend, ui.Tab2BBMailingReset}) b->setEnabled(false);
        return FormState::Empty;
    }
    // One of the two bodies is enough. A template or a task needs no list and no recipients, so
    // their buttons follow composed alone, while the send button stays off until ready. The state
    // Composed also covers a half-filled form, such as a chosen list with nothing written.
    const bool composed = !subject.isEmpty() && anyBody;
    ui.Tab2BBMailingSend->setEnabled(false);
    ui.Tab2BBMailingSaveAsTemplate->setEnabled(composed);
    ui.Tab2BBTasks->setEnabled(composed);
    ui.Tab2BBMailingReset->setEnabled(true);
    const bool ready = hasRecipients && listChosen && languageChosen && composed;
    if (!ready) return FormState::Composed;
    RecordPages::SetTextColour(ui.Tab2STStatus, kGreen);
    ui.Tab2STStatus->setText(SayProject::StatusMailingsReadyToSend());
    for (BevelButton* b : {ui.Tab2BBTasks, ui.Tab2BBMailingSend, ui.Tab2BBMailingReset, ui.Tab2BBMailingSaveAsTemplate})
        b->setEnabled(true);
    return FormState::Ready;
}

void MailingsPage::Tab2CSignForm_Paint(Canvas* /*control*/, QPainter& g) {
    const FormState state = ApplyFormState();
    g.setPen(kFrame);
    g.setBrush(Qt::NoBrush);
    g.drawRect(0, 0, 40, 20);
    // The frame's line runs along 0 and 40 across and 0 and 20 down; the fill covers 1 to 39 and 1
    // to 19 and so leaves it visible.
    g.fillRect(1, 1, 39, 19, state == FormState::Ready ? kSignGreen : kSignBlue);
}

void MailingsPage::Tab2BBMailingReset_Action(BevelButton* /*control*/) {
    if (!WGenericTwoButtonDialogue::Confirm(Window(), SayProject::FormConfirmResetHeadline(),
                                            SayProject::FormConfirmResetMessage(), SayProject::ButtonConfirmProceed(),
                                            Say1::Cancel()))
        return;
    RecordPages::ResetTabForm(parent() ? parent()->findChildren<::Page*>(QString(), Qt::FindDirectChildrenOnly)
                                       : QList<::Page*>{},
                              MainPage::Mailings, RecordPages::FormReset::Complete);
}

void MailingsPage::Tab2BBMailingSaveAsTemplate_Action(BevelButton* control) {
    // Switched off and painted at once, so that a second click cannot start another template while
    // this one is being made.
    control->setEnabled(false);
    control->repaint();
    const TemplateFromMailing::Source source = TemplateFromMailing::ComposedSource(ui);
    TemplateFromMailing::CreateTemplateFromMailing(
        source, parent(), ui.Tab2PMMailingTemplate, this, [this, control](const QString& label) {
            // The answer is the new template's label, or FALSE in upper or lower case when none
            // was made. In that case the mailing counts as unsaved and the button comes back;
            // after a success the button stays off until ApplyFormState decides it again.
            if (label.compare(u"FALSE", Qt::CaseInsensitive) == 0) {
                DBStatus().insert(QString::fromLatin1(DBStatusKey::UnsavedActionsTabMailing), true);
                control->setEnabled(true);
                return;
            }
            DBStatus().insert(QString::fromLatin1(DBStatusKey::UnsavedActionsTabMailing), false);
            RecordPages::SetTextColour(ui.Tab2STStatus, QColor(22, 62, 255));
            ui.Tab2STStatus->setText(SayProject::StatusTemplateAdded() + u' ' + label);
        });
}

// ---- Form reset ------------------------------------------------------------------------

void MailingsPage::ResetTabForm(RecordPages::FormReset how) {
    const bool complete = how == RecordPages::FormReset::Complete;
    const QString unsavedKey = QString::fromLatin1(DBStatusKey::UnsavedActionsTabMailing);
    // A plain reset keeps the choices while the flag says unsaved; without unsaved work, or with
    // Complete, all three pop-ups end with no choice. The labels are read before the refill, which
    // replaces the entries they come from.
    const bool keep = !complete && DBStatus().value(unsavedKey).toBool();
    const QString list = keep ? ui.Tab2PMMailingList->currentText() : QString();
    const QString language = keep ? ui.Tab2PMMailingLanguage->currentText() : QString();
    const QString templ = keep ? ui.Tab2PMMailingTemplate->currentText() : QString();
    if (!keep) ui.Tab2STStatistics->clear();
    if (complete) {
        for (QWidget* w : std::initializer_list<QWidget*>{ui.Tab2TFSubject, ui.Tab2TAMessageBodyText,
                                                          ui.Tab2TAMessageBodyHTML}) {
            // Without the blocker the change handling would take the clearing for an edit by the
            // user.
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
        ui.Tab2BBAttachmentsDelete->setEnabled(false);
        PackedAttachments::EmptyFolder(RecordPages::WorkFolder("NewMailing/Attachments"));
    }
    QStringList lists, languages, templates;
    QString error;
    // The chain stops at the first table that fails, so the later ones are not read. The failure
    // is logged and the pop-ups are filled with what has come in.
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

void MailingsPage::FollowLabels(const RecordPages::LabelsChanged& change) {
    using Table = RecordPages::LabelsChanged::Table;
    struct Choice {
        PopupMenu* popup;
        Database& db;
        QString table;
    };
    const Choice choice = change.table == Table::Languages
                              ? Choice{ui.Tab2PMMailingLanguage, App().DBMailingLanguages, QStringLiteral("Languages")}
                          : change.table == Table::Lists
                              ? Choice{ui.Tab2PMMailingList, App().DBMailingLists, QStringLiteral("Lists")}
                              : Choice{ui.Tab2PMMailingTemplate, App().DBMailingTemplates, QStringLiteral("Templates")};
    QStringList labels;
    QString error;
    if (!RecordQueries::LoadLabels(choice.db, choice.table, labels, &error))
        RecordPages::LogFailure(QStringLiteral("Refill ") + choice.table, error);
    if (change.table == Table::Templates) {
        RecordPages::FillPopup(choice.popup, labels);
        return;
    }
    QString chosen = choice.popup->currentIndex() >= 0 ? choice.popup->currentText() : QString();
    // The moved label is swapped before the refill, because the new entries hold it under its new
    // name. If Friends is chosen and becomes Family, Family is looked for; a chosen Partners stays
    // Partners.
    if (change.MovesChoice(change.table) && chosen == change.from) chosen = change.to;
    RecordPages::FillPopup(choice.popup, labels, chosen);
    ChoicesMade();
}

// ---- Send -----------------------------------------------------------------------------------

void MailingsPage::Tab2BBMailingSend_Action(BevelButton* /*control*/) { SendMailing(); }

bool MailingsPage::SendMailing() {
    if (!MailingTasks::MailSettingsComplete() || !MailingTasks::NetworkUsable(Window())) return false;
    const QDateTime now = QDateTime::currentDateTime();
    SendRequest request;
    request.source = SendSource::Mailing;
    // The row added to the archive list comes from this same request, so list and engine share one
    // identifier.
    request.archiveId = CreateUniqueIdentifier(false, false, true);
    request.subject = ui.Tab2TFSubject->text();
    request.bodyText = ui.Tab2TAMessageBodyText->Text();
    request.bodyHtml = ui.Tab2TAMessageBodyHTML->Text();
    request.targetList = ui.Tab2PMMailingList->currentText();
    request.language = ui.Tab2PMMailingLanguage->currentText();
    request.attachmentFolder = StagingFolder();
    // The engine stages the files, packs the staged copy into the archive row and
    // records the row with its recipients; a start it refuses shows its outcome in the
    // activity window and leaves the form as it is.
    switch (PageServices::StartSend(request)) {
    case PageServices::SendStart::Busy:
        MailingTasks::ShowBusyNotice(Window());
        return false;
    case PageServices::SendStart::Failed:
        return false;
    case PageServices::SendStart::Started:
        break;
    }
    // The mailing is on its way: the buttons go off so that a second click does not send it again
    // before the form's state is next decided.
    for (BevelButton* b : {ui.Tab2BBTasks, ui.Tab2BBMailingSend, ui.Tab2BBMailingReset}) b->setEnabled(false);
    AddArchiveListRow(request, now);
    return true;
}

void MailingsPage::AddArchiveListRow(const SendRequest& request, const QDateTime& when) {
    // The archive page owns its list: it is asked to add the row through the hook it installs.
    PageServices::ListStartedMailing(request, when);
}

// ---- Preview and link check ---------------------------------------------------------------

void MailingsPage::Tab2BBTasks_Open(BevelButton* control) {
    TaskMenus::Fill(control, EditorPanel::FormTaskRows());
}

void MailingsPage::Tab2BBTasks_Action(BevelButton* control, QAction* item) {
    const auto task = TaskMenus::IdOf<EditorPanel::FormTask>(item);
    if (!task) return;
    // Off while the task runs, so that no second one is started from the menu.
    control->setEnabled(false);
    control->repaint();
    // What the task did shows in its own window; the menu has nothing to follow.
    (void)m_panel->RunFormTask(*task, StagingFolder(), Window());
    control->setEnabled(true);
}

// ---- Template loading -------------------------------------------------------------------

void MailingsPage::Tab2PMMailingTemplate_Change(PopupMenu* control) {
    if (m_panel->LoadTemplate(control) == EditorPanel::TemplateLoad::Failed)
        WGenericOneButtonDialogue::instance()->ShowMe(Window(), MailingsPageTexts::SayTemplateLoadFailedHeadline(),
                                                      MailingsPageTexts::SayTemplateLoadFailedMessage(), Say1::Okay());
}
