#include "dialogs/WAddLanguage.h"

#include "contenttools/PlaceholderMenus.h"
#include "dialogs/WGenericDialogues.h"
#include "dialogs/WindowForm.h"
#include "platform/DateTimes.h"
#include "platform/gui/EventBinding.h"
#include "records/RecordWrites.h"
#include "settings/AppState.h"
#include "settings/Settings.h"
#include "storage/MyLog.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "values/ValueForms.h"

#include <QCloseEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <utility>

namespace {
constexpr QSize kDesignSize(900, 435);
const QColor kGrey(96, 96, 96);
const QColor kRed(255, 0, 0);
const QColor kProgress(0, 153, 114);
constexpr int kExceptionsPage = 6;

// clang-format off
const QList<ControlSpec> kControls = {
    {"GB1",                                "GroupBox",    "window",          QRect(10, 11, 880, 415),  "LTRB", "", "", "", 0},
    {"TFRecordLabel",                      "TextField",   "GB1",             QRect(20, 44, 420, 22),   "LT",   "", "", "", 1},
    {"STRecordLabel",                      "Label",       "GB1",             QRect(20, 23, 420, 20),   "LT",   "SayProject.LanguageLabel", "Language label", "", 0},
    {"STRecordLabelNotes",                 "Label",       "STRecordLabel",   QRect(190, 23, 240, 20),  "LT",   "SayProject.AllowedCharsAZaz09", "Allowed chars: A-Z, a-z, 0-9", "size 11; centred; colour #606060", 0},
    {"BBAddRecord",                        "BevelButton", "GB1",             QRect(588, 387, 140, 22), "RB",   "Say1.Save", "Save", "disabled; systemsize; indent 35; bold; icon Button_Action_138x20", 4},
    {"BBCancel",                           "BevelButton", "GB1",             QRect(740, 387, 140, 22), "RB",   "Say1.Cancel", "Cancel", "systemsize; indent 35; icon Button_Cancel_138x20", 5},
    {"TPSystemMails",                      "TabPanel",    "GB1",             QRect(20, 76, 860, 299),  "LTRB", "SayProject.TabOptInRequestMail|SayProject.TabWelcomeMail|SayProject.TabProfileMail|SayProject.TabOptOutRequestMail|SayProject.TabGoodbyeMail|SayProject.TabSystemMail|SayProject.TabErrorMessages", "Opt-in request\rWelcome\rProfile data\rOpt-out request\rGoodbye\rSystem\rExceptions", "", 2},
    {"STRecordOptOutRequestSubject",       "Label",       "TPSystemMails:4", QRect(30, 116, 840, 20),  "LT",   "SayProject.Subject", "Subject", "", 0},
    {"TFRecordOptOutRequestSubject",       "TextField",   "TPSystemMails:4", QRect(30, 137, 840, 22),  "LR",   "", "", "", 1},
    {"STRecordOptOutRequestBody",          "Label",       "TPSystemMails:4", QRect(30, 171, 840, 20),  "LT",   "SayProject.MailBodyText", "E-mail message body (text format)", "", 2},
    {"TARecordOptOutRequestBody",          "MyTextArea",  "TPSystemMails:4", QRect(30, 192, 840, 173), "LTRB", "", "", "", 3},
    {"STRecordGoodbyeSubject",             "Label",       "TPSystemMails:5", QRect(30, 116, 840, 20),  "LT",   "SayProject.Subject", "Subject", "", 0},
    {"TFRecordGoodbyeSubject",             "TextField",   "TPSystemMails:5", QRect(30, 137, 840, 22),  "LR",   "", "", "", 1},
    {"STRecordGoodbyeBody",                "Label",       "TPSystemMails:5", QRect(30, 171, 840, 20),  "LT",   "SayProject.MailBodyText", "E-mail message body (text format)", "", 2},
    {"TARecordGoodbyeBody",                "MyTextArea",  "TPSystemMails:5", QRect(30, 192, 840, 173), "LTRB", "", "", "", 3},
    {"STSystemSubject",                    "Label",       "TPSystemMails:6", QRect(30, 116, 840, 20),  "LT",   "SayProject.Subject", "Subject", "", 0},
    {"TFRecordSystemSubject",              "TextField",   "TPSystemMails:6", QRect(30, 137, 840, 22),  "LR",   "", "", "", 1},
    {"STRecordSystemBody",                 "Label",       "TPSystemMails:6", QRect(30, 171, 840, 20),  "LT",   "SayProject.MailBodyText", "E-mail message body (text format)", "", 2},
    {"TARecordSystemBody",                 "MyTextArea",  "TPSystemMails:6", QRect(30, 192, 840, 173), "LTRB", "", "", "", 3},
    {"TARecordWelcomeBody",                "MyTextArea",  "TPSystemMails:2", QRect(30, 192, 840, 173), "LTRB", "", "", "", 3},
    {"STRecordWelcomeBody",                "Label",       "TPSystemMails:2", QRect(30, 171, 840, 20),  "LT",   "SayProject.MailBodyText", "E-mail message body (text format)", "", 2},
    {"TFRecordWelcomeSubject",             "TextField",   "TPSystemMails:2", QRect(30, 137, 840, 22),  "LR",   "", "", "", 1},
    {"STRecordWelcomeSubject",             "Label",       "TPSystemMails:2", QRect(30, 116, 840, 20),  "LT",   "SayProject.Subject", "Subject", "", 0},
    {"TARecordOptInRequestBody",           "MyTextArea",  "TPSystemMails:1", QRect(30, 192, 840, 173), "LTRB", "", "", "", 3},
    {"STRecordOptInRequestBody",           "Label",       "TPSystemMails:1", QRect(30, 171, 840, 20),  "LT",   "SayProject.MailBodyText", "E-mail message body (text format)", "", 2},
    {"TFRecordOptInRequestSubject",        "TextField",   "TPSystemMails:1", QRect(30, 137, 840, 22),  "LR",   "", "", "", 1},
    {"STRecordOptInRequestSubject",        "Label",       "TPSystemMails:1", QRect(30, 116, 840, 20),  "LT",   "SayProject.Subject", "Subject", "", 0},
    {"TARecordProfileDataBody",            "MyTextArea",  "TPSystemMails:3", QRect(30, 192, 840, 173), "LTRB", "", "", "", 0},
    {"STRecordProfileDataBody",            "Label",       "TPSystemMails:3", QRect(30, 171, 840, 20),  "LT",   "SayProject.MailBodyText", "E-mail message body (text format)", "", 1},
    {"TFRecordProfileDataSubject",         "TextField",   "TPSystemMails:3", QRect(30, 137, 840, 22),  "LR",   "", "", "", 2},
    {"STRecordProfileDataSubject",         "Label",       "TPSystemMails:3", QRect(30, 116, 840, 20),  "LT",   "SayProject.Subject", "Subject", "", 3},
    {"TFRecordErrorProfileAccessDisabled", "TextField",   "TPSystemMails:7", QRect(30, 192, 840, 22),  "LR",   "", "", "", 3},
    {"TFRecordErrorNoProfileFound",        "TextField",   "TPSystemMails:7", QRect(30, 137, 840, 22),  "LR",   "", "", "", 1},
    {"TFRecordErrorNoMatchingMailingList", "TextField",   "TPSystemMails:7", QRect(30, 247, 840, 22),  "LR",   "", "", "", 5},
    {"TFRecordErrorIllogicalAction",       "TextField",   "TPSystemMails:7", QRect(30, 302, 840, 22),  "LR",   "", "", "", 7},
    {"STRecordErrorProfileAccessDisabled", "Label",       "TPSystemMails:7", QRect(30, 171, 840, 20),  "LT",   "WAddLanguage.SaySTRecordErrorProfileAccessDisabled", "\"Profile access denied\" error message", "", 2},
    {"STRecordErrorNoProfileFound",        "Label",       "TPSystemMails:7", QRect(30, 116, 840, 20),  "LT",   "WAddLanguage.SaySTRecordErrorNoProfileFound", "\"No matching profile found\" error message", "", 0},
    {"STRecordErrorNoMatchingMailingList", "Label",       "TPSystemMails:7", QRect(30, 226, 840, 20),  "LT",   "WAddLanguage.SaySTRecordErrorNoMatchingMailingList", "\"No matching mailing list found\" error message", "", 4},
    {"STRecordErrorIllogicalAction",       "Label",       "TPSystemMails:7", QRect(30, 281, 840, 20),  "LT",   "WAddLanguage.SaySTRecordErrorIllogicalAction", "\"Illogical action\" error message", "", 6},
    {"CSignForm",                          "Canvas",      "GB1",             QRect(492, 387, 42, 22),  "RB",   "", "", "", 6},
    {"STStatus",                           "Label",       "GB1",             QRect(30, 387, 450, 20),  "LRB",  "", "", "size 11; centred; opaque", 7},
    {"BBTasks",                            "BevelButton", "GB1",             QRect(546, 387, 30, 22),  "RB",   "", "", "disabled; indent 0; icon Button_ThreeDots_28x20; popup", 3},
};
// clang-format on

// The sixteen fields with their default-text keys, in the column order of Languages.
struct FieldKey {
    const char* field;
    const char* key;
};
const FieldKey kFields[] = {
    {"TFRecordOptInRequestSubject", "LanguageDefaultOptInMessageSubject"},
    {"TARecordOptInRequestBody", "LanguageDefaultOptInMessageBody"},
    {"TFRecordWelcomeSubject", "LanguageDefaultWelcomeMessageSubject"},
    {"TARecordWelcomeBody", "LanguageDefaultWelcomeMessageBody"},
    {"TFRecordProfileDataSubject", "LanguageDefaultProfileDataMessageSubject"},
    {"TARecordProfileDataBody", "LanguageDefaultProfileDataMessageBody"},
    {"TFRecordOptOutRequestSubject", "LanguageDefaultOptOutMessageSubject"},
    {"TARecordOptOutRequestBody", "LanguageDefaultOptOutMessageBody"},
    {"TFRecordGoodbyeSubject", "LanguageDefaultGoodbyeMessageSubject"},
    {"TARecordGoodbyeBody", "LanguageDefaultGoodbyeMessageBody"},
    {"TFRecordSystemSubject", "LanguageDefaultErrorMessageSubject"},
    {"TARecordSystemBody", "LanguageDefaultSystemMessageBody"},
    {"TFRecordErrorNoProfileFound", "LanguageDefaultErrorNoProfileFound"},
    {"TFRecordErrorProfileAccessDisabled", "LanguageDefaultErrorProfileAccessDisabled"},
    {"TFRecordErrorNoMatchingMailingList", "LanguageDefaultErrorNoMatchingMailingList"},
    {"TFRecordErrorIllogicalAction", "LanguageDefaultErrorIllogicalAction"},
};

// The subject and body of the six mail pages, in page order.
const char* const kSubjects[] = {"TFRecordOptInRequestSubject", "TFRecordWelcomeSubject", "TFRecordProfileDataSubject",
                                 "TFRecordOptOutRequestSubject", "TFRecordGoodbyeSubject", "TFRecordSystemSubject"};
const char* const kBodies[] = {"TARecordOptInRequestBody", "TARecordWelcomeBody", "TARecordProfileDataBody",
                               "TARecordOptOutRequestBody", "TARecordGoodbyeBody", "TARecordSystemBody"};

QString TextOf(const QWidget* field) {
    if (auto* line = qobject_cast<const QLineEdit*>(field)) return line->text();
    if (auto* area = qobject_cast<const QTextEdit*>(field)) return area->toPlainText();
    return QString();
}

WAddLanguage::Links& TheLinks() {
    static WAddLanguage::Links links;
    return links;
}

QPointer<WAddLanguage>& OpenEditor() {
    static QPointer<WAddLanguage> open;
    return open;
}
}  // namespace

void WAddLanguage::SetLinks(Links links) { TheLinks() = std::move(links); }

WAddLanguage* WAddLanguage::instance() {
    if (!OpenEditor()) OpenEditor() = new WAddLanguage();
    return OpenEditor().data();
}

WAddLanguage* WAddLanguage::IfOpen() { return OpenEditor().data(); }

WAddLanguage::WAddLanguage()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      m_form(WindowForm::Make(this, kDesignSize, QColor(232, 232, 232), true)),
      m_controls(m_form, kDesignSize) {
    setObjectName(QStringLiteral("WAddLanguage"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(SayTitle());
    ControlTable::Apply(m_controls, kControls);
    ControlTable::ApplyFocusOrder(this);
    TPSystemMails()->setCurrentIndex(0);
    FillDefaults();
    m_unbound = EventBinding::Bind(this, m_controls);
    m_controls.RunOpenHandlers();
}

QList<QWidget*> WAddLanguage::TextFields() const {
    QList<QWidget*> fields;
    for (const FieldKey& entry : kFields) fields << m_controls.Find<QWidget>(QString::fromLatin1(entry.field));
    return fields;
}

TextField* WAddLanguage::SubjectOfPage(int page) const {
    return page >= 0 && page < kExceptionsPage ? Control<TextField>(kSubjects[page]) : nullptr;
}

MyTextArea* WAddLanguage::BodyOfPage(int page) const {
    return page >= 0 && page < kExceptionsPage ? Control<MyTextArea>(kBodies[page]) : nullptr;
}

// The form is filled with its handlers quiet and then counts as unchanged: what the
// program puts there is no edit of the user's.
void WAddLanguage::FillDefaults() {
    for (const FieldKey& entry : kFields) {
        QWidget* field = m_controls.Find<QWidget>(QString::fromLatin1(entry.field));
        const QString text = Settings::Text(QString::fromLatin1(entry.key));
        const QSignalBlocker blocker(field);
        if (auto* line = qobject_cast<QLineEdit*>(field)) {
            line->setText(text);
            line->setCursorPosition(0);
        } else if (auto* area = qobject_cast<QTextEdit*>(field)) {
            area->setPlainText(text);
        }
    }
    FlagUnsavedModifications = false;
    CSignForm()->update();
}

bool WAddLanguage::FormComplete() const {
    if (TFRecordLabel()->text().isEmpty()) return false;
    for (int page = 0; page < kExceptionsPage; ++page)
        if (SubjectOfPage(page)->text().isEmpty() || BodyOfPage(page)->toPlainText().isEmpty()) return false;
    return true;
}

QColor WAddLanguage::SignColour() const { return FormComplete() ? QColor(178, 243, 226) : QColor(255, 112, 112); }

void WAddLanguage::Changed() {
    FlagUnsavedModifications = true;
    // The buttons follow at once, also while the window is not on screen to paint.
    FollowSign();
    CSignForm()->repaint();
}

void WAddLanguage::FollowSign() {
    const bool complete = FormComplete();
    BBTasks()->setEnabled(complete);
    BBAddRecord()->setEnabled(complete);
    if (!STStatus()->text().isEmpty()) STStatus()->clear();
}

void WAddLanguage::ShowStatus(const QString& text, const QColor& colour) {
    QPalette palette = STStatus()->palette();
    palette.setColor(QPalette::WindowText, colour);
    STStatus()->setPalette(palette);
    STStatus()->setText(text);
}

void WAddLanguage::Note(const QString& headline, const QString& message) {
    WGenericOneButtonDialogue::instance()->ShowMe(this, headline, message, Say1::Okay());
}

// ---- Life cycle -------------------------------------------------------------------------

void WAddLanguage::TFRecordLabel_TextChange(TextField* control) {
    // Commas, bars and apostrophes would break the stored lists that name a language.
    QString text = control->text();
    const int position = control->cursorPosition();
    int removedBefore = 0;
    for (int i = 0; i < text.size();) {
        if (text[i] == u',' || text[i] == u'|' || text[i] == u'\'') {
            if (i < position) ++removedBefore;
            text.remove(i, 1);
        } else {
            ++i;
        }
    }
    if (text != control->text()) {
        const QSignalBlocker blocker(control);
        control->setText(text);
        control->setCursorPosition(qMax(0, position - removedBefore));
    }
    Changed();
}

void WAddLanguage::STRecordLabel_MouseEnter(Label* /*control*/) {
    ShowStatus(SayProject::InfoCommandTagLanguage(), kGrey);
}
void WAddLanguage::STRecordLabel_MouseExit(Label* /*control*/) { STStatus()->clear(); }
void WAddLanguage::TPSystemMails_MouseEnter(TabPanel* /*control*/) { ShowStatus(SayInfoTextEditField(), kGrey); }
void WAddLanguage::TPSystemMails_MouseExit(TabPanel* /*control*/) { STStatus()->clear(); }

void WAddLanguage::CSignForm_Paint(Canvas* /*control*/, QPainter& g) {
    const bool complete = FormComplete();
    g.setPen(QColor(160, 160, 160));
    g.setBrush(Qt::NoBrush);
    g.drawRect(0, 0, 40, 20);
    g.fillRect(1, 1, 39, 19, complete ? QColor(178, 243, 226) : QColor(255, 112, 112));
    FollowSign();
}

void WAddLanguage::BBTasks_Open(BevelButton* control) {
    QMenu* menu = control->menu();
    if (!menu) {
        menu = new QMenu(control);
        control->setMenu(menu);
    }
    menu->setObjectName(QStringLiteral("BBTasksMenu"));
    menu->clear();
    menu->addAction(SayProject::ValidateLinks())->setData(0);
    menu->addAction(SayProject::SendPreviewActiveTab())->setData(1);
}

void WAddLanguage::BBCancel_Action(BevelButton* /*control*/) { close(); }

void WAddLanguage::closeEvent(QCloseEvent* event) {
    const bool forcedQuit = App().DataExchange.value(QStringLiteral("ForcedQuit"), false).toBool();
    if (!forcedQuit && FlagUnsavedModifications && !FlagRecordSaved &&
        WGenericTwoButtonDialogue::instance()
                ->ShowMe(this, SayProject::WindowDiscardInputHeadline(), SayProject::WindowDiscardInputMessage(),
                         SayProject::ButtonDiscardInputYes(), SayProject::ButtonDiscardInputNo())
                .toInt() == 2) {
        event->ignore();
        return;
    }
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
    STStatus()->repaint();
    Save();
}

// False when the language was not stored; the editor then stays open with every text.
bool WAddLanguage::Save() {
    // The request mails are useless without their confirmation links: missing ones are
    // appended (a look-alike such as "<xOptInConfirmLink>" does not count) and announced once.
    bool appended = false;
    for (const auto& [name, tag] : {std::pair{"TARecordOptInRequestBody", "<.OptInConfirmLink>"},
                                    std::pair{"TARecordOptOutRequestBody", "<.OptOutConfirmLink>"}}) {
        MyTextArea* area = Control<MyTextArea>(name);
        QString body = area->toPlainText();
        if (RecordWrites::EnsurePlaceholder(body, QString::fromLatin1(tag))) {
            QTextCursor cursor(area->document());
            cursor.movePosition(QTextCursor::End);
            cursor.insertText(body.mid(area->toPlainText().size()));
            appended = true;
        }
    }
    if (appended && WGenericTwoButtonDialogue::instance()
                            ->ShowMe(this, SayProject::WindowNotificationMissingCommandTagsHeadline(),
                                     SayProject::WindowNotificationMissingCommandTagsMessage(), Say1::Proceed(),
                                     Say1::Cancel())
                            .toInt() == 2) {
        CSignForm()->repaint();
        return false;
    }
    const QString label = TFRecordLabel()->text();
    if (!ValueForms::IsValidLabel(label)) {
        ShowStatus(SayProject::StatusKeyFieldInvalidFormat(), kRed);
        BBAddRecord()->setEnabled(true);
        return false;
    }
    QString error;
    bool taken = false;
    if (!RecordWrites::LabelTaken(App().DBMailingLanguages, QStringLiteral("Languages"), label, QString(), taken,
                                  &error)) {
        MyLog::Write(QStringLiteral("Error"), QStringLiteral("Add language: ") + error, false);
        ShowStatus(SayProject::StatusRecordUpdateFailed(), kRed);
        BBAddRecord()->setEnabled(true);
        return false;
    }
    if (taken) {
        ShowStatus(SayStatusExistingRecord(), kRed);
        BBAddRecord()->setEnabled(true);
        return false;
    }
    QStringList texts;
    for (QWidget* field : TextFields()) texts << TextOf(field);
    if (!RecordWrites::InsertLanguage(App().DBMailingLanguages, label, texts, SqlDateTimeNow(), &error)) {
        MyLog::Write(QStringLiteral("Error"), QStringLiteral("Add language: ") + error, false);
        ShowStatus(SayProject::StatusRecordUpdateFailed(), kRed);
        BBAddRecord()->setEnabled(true);
        return false;
    }
    if (TheLinks().languageAdded) TheLinks().languageAdded(label);
    FlagRecordSaved = true;
    close();
    return true;
}

// ---- Tasks ------------------------------------------------------------------------------

void WAddLanguage::BBTasks_Action(BevelButton* control, QAction* item) {
    control->setEnabled(false);
    control->repaint();
    const int task = item ? item->data().toInt() : -1;
    const int page = TPSystemMails()->currentIndex();
    if (task == 0 || task == 1) {
        if (page == kExceptionsPage) {
            Note(SayProject::WindowTaskNoteHeadline(), SayProject::WindowNotificationIllogicalActionForTabMessage());
        } else if (task == 0) {
            if (TheLinks().checkLinks) TheLinks().checkLinks(BodyOfPage(page)->toPlainText(), this);
        } else if (TheLinks().sendPreview) {
            const auto watchOn = TheLinks().selfServiceWatchOn;
            TheLinks().sendPreview(SubjectOfPage(page)->text(), BodyOfPage(page)->toPlainText(), this,
                                   [watchOn] { return watchOn && watchOn(); });
        }
    }
    control->setEnabled(true);
}
