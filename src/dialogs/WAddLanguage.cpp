#include "dialogs/WAddLanguage.h"

#include "contenttools/PlaceholderMenus.h"
#include "dialogs/AddWindowSave.h"
#include "dialogs/FieldFilters.h"
#include "dialogs/WGenericDialogues.h"
#include "dialogs/WindowForm.h"
#include "platform/DateTimes.h"
#include "windowing/WindowBuild.h"
#include "database/AsideCommit.h"
#include "records/RecordWrites.h"
#include "settings/AppState.h"
#include "settings/Settings.h"
#include "storage/MyLog.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "values/ValueForms.h"
#include "widgets/EscapeCloses.h"
#include "widgets/SingleWindow.h"

#include <QCloseEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <utility>

namespace {
constexpr QSize kDesignSize(900, 435);
const QColor kGrey(96, 96, 96);
const QColor kRed(255, 0, 0);
const QColor kProgress(0, 153, 114);
constexpr int kExceptionsPage = 6;

using UI = AddLanguageControls;

// The sixteen fields with their default-text keys, in the column order of Languages: a
// subject or error text (line) or a body (area).
struct FieldKey {
    TextField* UI::*line;
    MyTextArea* UI::*area;
    const char* key;
};
const FieldKey kFields[] = {
    {&UI::TFRecordOptInRequestSubject, nullptr, "LanguageDefaultOptInMessageSubject"},
    {nullptr, &UI::TARecordOptInRequestBody, "LanguageDefaultOptInMessageBody"},
    {&UI::TFRecordWelcomeSubject, nullptr, "LanguageDefaultWelcomeMessageSubject"},
    {nullptr, &UI::TARecordWelcomeBody, "LanguageDefaultWelcomeMessageBody"},
    {&UI::TFRecordProfileDataSubject, nullptr, "LanguageDefaultProfileDataMessageSubject"},
    {nullptr, &UI::TARecordProfileDataBody, "LanguageDefaultProfileDataMessageBody"},
    {&UI::TFRecordOptOutRequestSubject, nullptr, "LanguageDefaultOptOutMessageSubject"},
    {nullptr, &UI::TARecordOptOutRequestBody, "LanguageDefaultOptOutMessageBody"},
    {&UI::TFRecordGoodbyeSubject, nullptr, "LanguageDefaultGoodbyeMessageSubject"},
    {nullptr, &UI::TARecordGoodbyeBody, "LanguageDefaultGoodbyeMessageBody"},
    {&UI::TFRecordSystemSubject, nullptr, "LanguageDefaultErrorMessageSubject"},
    {nullptr, &UI::TARecordSystemBody, "LanguageDefaultSystemMessageBody"},
    {&UI::TFRecordErrorNoProfileFound, nullptr, "LanguageDefaultErrorNoProfileFound"},
    {&UI::TFRecordErrorProfileAccessDisabled, nullptr, "LanguageDefaultErrorProfileAccessDisabled"},
    {&UI::TFRecordErrorNoMatchingMailingList, nullptr, "LanguageDefaultErrorNoMatchingMailingList"},
    {&UI::TFRecordErrorIllogicalAction, nullptr, "LanguageDefaultErrorIllogicalAction"},
};

QWidget* FieldOf(const UI& ui, const FieldKey& entry) {
    if (entry.line) return ui.*entry.line;
    return ui.*entry.area;
}

// The subject and body of the six mail pages, in page order.
TextField* UI::* const kSubjects[] = {&UI::TFRecordOptInRequestSubject, &UI::TFRecordWelcomeSubject,
                                      &UI::TFRecordProfileDataSubject,  &UI::TFRecordOptOutRequestSubject,
                                      &UI::TFRecordGoodbyeSubject,      &UI::TFRecordSystemSubject};
MyTextArea* UI::* const kBodies[] = {&UI::TARecordOptInRequestBody,  &UI::TARecordWelcomeBody,
                                     &UI::TARecordProfileDataBody,   &UI::TARecordOptOutRequestBody,
                                     &UI::TARecordGoodbyeBody,       &UI::TARecordSystemBody};

QString TextOf(const QWidget* field) {
    if (auto* line = qobject_cast<const QLineEdit*>(field)) return line->text();
    if (auto* area = qobject_cast<const MyTextArea*>(field)) return area->Text();
    return QString();
}

WAddLanguage::Links& TheLinks() {
    static WAddLanguage::Links links;
    return links;
}

QPointer<WAddLanguage>& OpenEditor() {
    return SingleWindow<WAddLanguage>::Slot();
}
}  // namespace

void WAddLanguage::SetLinks(Links links) { TheLinks() = std::move(links); }

WAddLanguage* WAddLanguage::instance() {
    return SingleWindow<WAddLanguage>::Get([] { return new WAddLanguage(); });
}

WAddLanguage* WAddLanguage::IfOpen() { return OpenEditor().data(); }

WAddLanguage::WAddLanguage()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      m_form(WindowForm::Make(this, kDesignSize, QColor(232, 232, 232), true)),
      m_controls(m_form, kDesignSize) {
    setObjectName(QStringLiteral("WAddLanguage"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(SayTitle());
    EscapeCloses::Install(this);
    WindowBuild::Build(this, m_controls, m_ui, [this] {
        m_ui.TPSystemMails->setCurrentIndex(0);
        FillDefaults();
    });
    m_controls.RunOpenHandlers();
}

QList<QWidget*> WAddLanguage::TextFields() const {
    QList<QWidget*> fields;
    for (const FieldKey& entry : kFields) fields << FieldOf(m_ui, entry);
    return fields;
}

TextField* WAddLanguage::SubjectOfPage(int page) const {
    return page >= 0 && page < kExceptionsPage ? m_ui.*kSubjects[page] : nullptr;
}

MyTextArea* WAddLanguage::BodyOfPage(int page) const {
    return page >= 0 && page < kExceptionsPage ? m_ui.*kBodies[page] : nullptr;
}

// The form is filled with its handlers quiet and then counts as unchanged: what the
// program puts there is no edit of the user's.
void WAddLanguage::FillDefaults() {
    for (const FieldKey& entry : kFields) {
        QWidget* field = FieldOf(m_ui, entry);
        const QString text = Settings::Text(QString::fromLatin1(entry.key));
        const QSignalBlocker blocker(field);
        if (auto* line = qobject_cast<QLineEdit*>(field)) {
            line->setText(text);
            line->setCursorPosition(0);
        } else if (auto* area = qobject_cast<MyTextArea*>(field)) {
            area->LoadText(text);
        }
    }
    FlagUnsavedModifications = false;
    m_ui.CSignForm->update();
}

bool WAddLanguage::FormComplete() const {
    if (m_ui.TFRecordLabel->text().isEmpty()) return false;
    for (int page = 0; page < kExceptionsPage; ++page)
        if (SubjectOfPage(page)->text().isEmpty() || BodyOfPage(page)->toPlainText().isEmpty()) return false;
    return true;
}

QColor WAddLanguage::SignColour() const { return FormComplete() ? QColor(178, 243, 226) : QColor(255, 112, 112); }

void WAddLanguage::Changed() {
    FlagUnsavedModifications = true;
    // The buttons follow at once, also while the window is not on screen to paint.
    FollowSign();
    m_ui.CSignForm->repaint();
}

void WAddLanguage::FollowSign() {
    // While the language's save waits or its commit is under way its Save stays off and its
    // progress text stays.
    if (m_awaited || (m_commit && m_commit->Pending())) return;
    const bool complete = FormComplete();
    m_ui.BBTasks->setEnabled(complete);
    m_ui.BBAddRecord->setEnabled(complete);
    if (!m_ui.STStatus->text().isEmpty()) m_ui.STStatus->clear();
}

void WAddLanguage::ShowStatus(const QString& text, const QColor& colour) {
    QPalette palette = m_ui.STStatus->palette();
    palette.setColor(QPalette::WindowText, colour);
    m_ui.STStatus->setPalette(palette);
    m_ui.STStatus->setText(text);
}

void WAddLanguage::Note(const QString& headline, const QString& message) {
    WGenericOneButtonDialogue::instance()->ShowMe(this, headline, message, Say1::Okay());
}

// ---- Life cycle -------------------------------------------------------------------------

void WAddLanguage::TFRecordLabel_TextChange(TextField* control) {
    // Commas, bars and apostrophes would break the stored lists that name a language.
    FieldFilters::DropSeparators(control);
    Changed();
}

void WAddLanguage::STRecordLabel_MouseEnter(Label* /*control*/) {
    ShowStatus(SayProject::InfoCommandTagLanguage(), kGrey);
}
void WAddLanguage::STRecordLabel_MouseExit(Label* /*control*/) { m_ui.STStatus->clear(); }
void WAddLanguage::TPSystemMails_MouseEnter(TabPanel* /*control*/) { ShowStatus(SayInfoTextEditField(), kGrey); }
void WAddLanguage::TPSystemMails_MouseExit(TabPanel* /*control*/) { m_ui.STStatus->clear(); }

void WAddLanguage::CSignForm_Paint(Canvas* /*control*/, QPainter& g) {
    const bool complete = FormComplete();
    g.setPen(QColor(160, 160, 160));
    g.setBrush(Qt::NoBrush);
    g.drawRect(0, 0, 40, 20);
    g.fillRect(1, 1, 39, 19, complete ? QColor(178, 243, 226) : QColor(255, 112, 112));
    FollowSign();
}

QList<WAddLanguage::TaskRow> WAddLanguage::TaskRows() {
    return {{Task::CheckLinks, SayProject::ValidateLinks(), &WAddLanguage::CheckLinks},
            {Task::SendPreview, SayProject::SendPreviewActiveTab(), &WAddLanguage::SendPreview}};
}

void WAddLanguage::BBTasks_Open(BevelButton* control) { TaskMenus::Fill(control, TaskRows()); }

void WAddLanguage::BBCancel_Action(BevelButton* /*control*/) { close(); }

void WAddLanguage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shownOnce) return;
    m_shownOnce = true;
    // The bodies were filled before they had their size; taking it on first show scrolls
    // the shown one down. Each opens at its start, its first paragraph in view.
    for (MyTextArea* UI::* body : kBodies) (m_ui.*body)->verticalScrollBar()->setValue(0);
}

void WAddLanguage::closeEvent(QCloseEvent* event) {
    // A close while the language's commit is under way keeps the language: the window closes
    // once the commit's end is told, and its page learns of it.
    if (!AddWindowSave::Closes(this, event, m_commit, FlagUnsavedModifications && !FlagRecordSaved, m_closeWhenTold))
        return;
    // A save that waited for the way to its file goes with the window.
    delete m_awaited.data();
    // The next use of the accessor makes a new, empty editor.
    if (OpenEditor() == this) OpenEditor() = nullptr;
    event->accept();
}

// ---- Fields -----------------------------------------------------------------------------

bool WAddLanguage::BuildMenu(QWidget* field, QMenu* menu) {
    using PlaceholderMenus::SystemMail;
    static const SystemMail kMails[] = {SystemMail::OptInRequest, SystemMail::Welcome, SystemMail::ProfileData,
                                        SystemMail::OptOutRequest, SystemMail::Goodbye, SystemMail::System};
    for (int page = 0; page < kExceptionsPage; ++page) {
        const bool body = field == BodyOfPage(page);
        if (!body && field != SubjectOfPage(page)) continue;
        for (const QString& entry : PlaceholderMenus::SystemMailEntries(kMails[page], body)) {
            if (entry == PlaceholderMenus::kSeparator) menu->addSeparator();
            else menu->addAction(entry);
        }
        return true;
    }
    return false;
}

bool WAddLanguage::Insert(QWidget* field, QAction* item) {
    if (!item || item->isSeparator()) return false;
    if (auto* line = qobject_cast<QLineEdit*>(field)) line->insert(item->text());
    else if (auto* area = qobject_cast<QTextEdit*>(field)) area->textCursor().insertText(item->text());
    return true;
}

#define ONDR_LANGUAGE_FIELD(Name, Kind)                                                                   \
    void WAddLanguage::Name##_TextChange(Kind* /*control*/) { Changed(); }                              \
    bool WAddLanguage::Name##_ConstructContextualMenu(Kind* control, QMenu* menu, int /*x*/, int /*y*/) { \
        return BuildMenu(control, menu);                                                                 \
    }                                                                                                     \
    bool WAddLanguage::Name##_ContextualMenuAction(Kind* control, QAction* item) { return Insert(control, item); }

ONDR_LANGUAGE_FIELD(TFRecordOptInRequestSubject, TextField)
ONDR_LANGUAGE_FIELD(TARecordOptInRequestBody, MyTextArea)
ONDR_LANGUAGE_FIELD(TFRecordWelcomeSubject, TextField)
ONDR_LANGUAGE_FIELD(TARecordWelcomeBody, MyTextArea)
ONDR_LANGUAGE_FIELD(TFRecordProfileDataSubject, TextField)
ONDR_LANGUAGE_FIELD(TARecordProfileDataBody, MyTextArea)
ONDR_LANGUAGE_FIELD(TFRecordOptOutRequestSubject, TextField)
ONDR_LANGUAGE_FIELD(TARecordOptOutRequestBody, MyTextArea)
ONDR_LANGUAGE_FIELD(TFRecordGoodbyeSubject, TextField)
ONDR_LANGUAGE_FIELD(TARecordGoodbyeBody, MyTextArea)
ONDR_LANGUAGE_FIELD(TFRecordSystemSubject, TextField)
ONDR_LANGUAGE_FIELD(TARecordSystemBody, MyTextArea)
#undef ONDR_LANGUAGE_FIELD

void WAddLanguage::TFRecordErrorProfileAccessDisabled_TextChange(TextField* /*control*/) { Changed(); }
void WAddLanguage::TFRecordErrorNoProfileFound_TextChange(TextField* /*control*/) { Changed(); }
void WAddLanguage::TFRecordErrorNoMatchingMailingList_TextChange(TextField* /*control*/) { Changed(); }
void WAddLanguage::TFRecordErrorIllogicalAction_TextChange(TextField* /*control*/) { Changed(); }

// ---- Saving -----------------------------------------------------------------------------

void WAddLanguage::BBAddRecord_Action(BevelButton* control) {
    control->setEnabled(false);
    control->repaint();
    ShowStatus(SayProject::StatusAddingRecord(), kProgress);
    m_ui.STStatus->repaint();
    Save();
}

// False when the language was not stored (the editor then stays open with every text); true
// once it is written and its commit under way.
bool WAddLanguage::Save() {
    // The request mails are useless without their confirmation links: missing ones are
    // appended (a look-alike such as "<xOptInConfirmLink>" does not count) and announced once.
    bool appended = false;
    for (const auto& [area, tag] : {std::pair{m_ui.TARecordOptInRequestBody, "<.OptInConfirmLink>"},
                                    std::pair{m_ui.TARecordOptOutRequestBody, "<.OptOutConfirmLink>"}}) {
        QString body = area->toPlainText();
        if (RecordWrites::EnsurePlaceholder(body, QString::fromLatin1(tag))) {
            QTextCursor cursor(area->document());
            cursor.movePosition(QTextCursor::End);
            cursor.insertText(body.mid(area->toPlainText().size()));
            appended = true;
        }
    }
    if (appended && !WGenericTwoButtonDialogue::Confirm(this, SayProject::WindowNotificationMissingCommandTagsHeadline(),
                                                        SayProject::WindowNotificationMissingCommandTagsMessage(),
                                                        Say1::Proceed(), Say1::Cancel())) {
        m_ui.CSignForm->repaint();
        return false;
    }
    const QString label = m_ui.TFRecordLabel->text();
    if (!ValueForms::IsValidLabel(label)) {
        ShowStatus(SayProject::StatusKeyFieldInvalidFormat(), kRed);
        m_ui.BBAddRecord->setEnabled(true);
        return false;
    }
    // The page's Save of a language still on its way to the disk: the language is stored
    // once it has ended, the window answering meanwhile.
    m_awaited = AddWindowSave::AwaitWay(App().DBMailingLanguages, this, [this, label] { (void)Store(label); });
    return m_awaited || Store(label);
}

bool WAddLanguage::Store(const QString& label) {
    m_awaited = nullptr;
    QString error;
    bool taken = false;
    if (!RecordWrites::LabelTaken(App().DBMailingLanguages, QStringLiteral("Languages"), label, QString(), taken,
                                  &error)) {
        MyLog::Write(QStringLiteral("Error"), QStringLiteral("Add language: ") + error, false);
        ShowStatus(SayProject::StatusRecordUpdateFailed(), kRed);
        m_ui.BBAddRecord->setEnabled(true);
        return false;
    }
    if (taken) {
        ShowStatus(SayStatusExistingRecord(), kRed);
        m_ui.BBAddRecord->setEnabled(true);
        return false;
    }
    QStringList texts;
    for (QWidget* field : TextFields()) texts << TextOf(field);
    // Written now, committed by a worker: the window waits for no disk, and it closes with
    // the language shown on its page once the commit and its folder are on the disk.
    Database& languages = App().DBMailingLanguages;
    m_commit = AsideCommit::StartUnit(
        languages, {}, [&] { return RecordWrites::InsertLanguage(languages, label, texts, SqlDateTimeNow(), &error); },
        [this, label](bool committed, const QString& why) { Added(label, committed, why); }, this, &error);
    if (!m_commit) {
        Failed(error);
        return false;
    }
    return true;
}

void WAddLanguage::Failed(const QString& error) {
    MyLog::Write(QStringLiteral("Error"), QStringLiteral("Add language: ") + error, false);
    ShowStatus(SayProject::StatusRecordUpdateFailed(), kRed);
    m_ui.BBAddRecord->setEnabled(true);
}

void WAddLanguage::Added(const QString& label, bool committed, const QString& failure) {
    if (!committed) {
        Failed(failure);
        // The close given meanwhile comes now, asking about the input it would drop.
        if (std::exchange(m_closeWhenTold, false)) close();
        return;
    }
    if (TheLinks().languageAdded) TheLinks().languageAdded(label);
    FlagRecordSaved = true;
    m_closeWhenTold = false;  // it closes now
    close();
}

// ---- Tasks ------------------------------------------------------------------------------

void WAddLanguage::BBTasks_Action(BevelButton* control, QAction* item) {
    control->setEnabled(false);
    control->repaint();
    const QList<TaskRow> rows = TaskRows();
    const int page = m_ui.TPSystemMails->currentIndex();
    if (const TaskRow* row = TaskMenus::Chosen(rows, item)) {
        if (page == kExceptionsPage)
            Note(SayProject::WindowTaskNoteHeadline(), SayProject::WindowNotificationIllogicalActionForTabMessage());
        else
            (this->*row->handler)(page);
    }
    control->setEnabled(true);
}

void WAddLanguage::CheckLinks(int page) {
    if (TheLinks().checkLinks) TheLinks().checkLinks(BodyOfPage(page)->Text(), this);
}

void WAddLanguage::SendPreview(int page) {
    if (!TheLinks().sendPreview) return;
    const auto watchOn = TheLinks().selfServiceWatchOn;
    TheLinks().sendPreview(SubjectOfPage(page)->text(), BodyOfPage(page)->Text(), this,
                           [watchOn] { return watchOn && watchOn(); });
}
