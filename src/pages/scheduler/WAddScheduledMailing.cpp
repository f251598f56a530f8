#include "pages/scheduler/WAddScheduledMailing.h"

#include "bodyhelpers/BodyBlocks.h"
#include "dialogs/WGenericDialogues.h"
#include "htmleditorwindows/MailingTargets.h"
#include "pages/EditorPanel.h"
#include "pages/MailingTasks.h"
#include "pages/PageServices.h"
#include "pages/PanelMailingTarget.h"
#include "pages/RecordPages.h"
#include "pages/TaskMenus.h"
#include "pages/TemplateFromMailing.h"
#include "platform/DateTimes.h"
#include "platform/PackedAttachments.h"
#include "platform/Paths.h"
#include "records/RecordQueries.h"
#include "records/RecordWrites.h"
#include "records/SendDateRules.h"
#include "storage/Identifiers.h"
#include "storage/MyLog.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QTemporaryDir>

namespace {
constexpr QSize kDesignSize(900, 406);
const QColor kRed(255, 0, 0);
const QColor kNoticeBlue(22, 62, 255);
const QColor kBlack(0, 0, 0);
const QColor kGrey(160, 160, 160);

// clang-format off
const QList<ControlSpec> kControls = {
    {"GB1",                          "GroupBox",    "window",         QRect(10, 10, 880, 386),  "LTRB", "", "", "", 0},
    {"BBAddRecord",                  "BevelButton", "GB1",            QRect(588, 357, 140, 22), "RB",   "Say1.Save", "Save", "disabled; systemsize; indent 35; bold; icon Button_Action_138x20", 21},
    {"TFRecordSubject",              "TextField",   "GB1",            QRect(353, 43, 118, 22),  "LTR",  "", "", "", 7},
    {"STRecordSubject",              "Label",       "GB1",            QRect(353, 22, 118, 20),  "LTR",  "SayProject.Subject", "Subject", "", 6},
    {"TPMailBodies",                 "TabPanel",    "GB1",            QRect(20, 77, 860, 174),  "LTRB", "SayProject.TabMailBodies1|SayProject.TabMailBodies2", "Mail body (text format)\rMail body (HTML format)", "", 15},
    {"TAMessageBodyText",            "MyTextArea",  "TPMailBodies:1", QRect(25, 115, 852, 132), "LTRB", "", "", "", 0},
    {"TAMessageBodyHTML",            "MyTextArea",  "TPMailBodies:2", QRect(25, 115, 852, 132), "LTRB", "", "", "", 0},
    {"LBAttachments",                "Listbox",     "GB1",            QRect(20, 295, 208, 50),  "LRB",  "", "", "", 17},
    {"STAttachments",                "Label",       "GB1",            QRect(20, 274, 208, 20),  "LRB",  "SayProject.Attachments", "Attachments", "", 16},
    {"BBAttachmentsAdd",             "BevelButton", "STAttachments",  QRect(185, 274, 20, 18),  "RB",   "", "", "icon ButtonPlus", 0},
    {"BBAttachmentsDelete",          "BevelButton", "STAttachments",  QRect(208, 274, 20, 18),  "RB",   "", "", "disabled; icon ButtonMinus", 1},
    {"CSignForm",                    "Canvas",      "GB1",            QRect(492, 357, 42, 22),  "RB",   "", "", "", 23},
    {"BBCancel",                     "BevelButton", "GB1",            QRect(740, 357, 140, 22), "RB",   "Say1.Cancel", "Cancel", "systemsize; indent 35; icon Button_Cancel_138x20", 22},
    {"STStatus",                     "Label",       "GB1",            QRect(20, 357, 460, 20),  "LRB",  "", "", "size 11; centred; opaque", 24},
    {"STLayoutHTML",                 "Label",       "GB1",            QRect(236, 274, 644, 20), "RB",   "SayProject.LayoutHTML", "HTML toolbox", "disabled; colour #A0A0A0", 18},
    {"Rectangle1",                   "Rectangle",   "GB1",            QRect(236, 295, 644, 50), "RB",   "", "", "fill #C8C8C8", 19},
    {"BBPreviewHTML",                "BevelButton", "Rectangle1",     QRect(795, 300, 80, 18),  "RB",   "SayProject.ButtonPreviewHTML", "Preview", "disabled; centred; size 10", 10},
    {"BBFormatHTMLMenu",             "BevelButton", "Rectangle1",     QRect(533, 322, 80, 18),  "RB",   "SayProject.ButtonFormatHTMLMenu", "HTML tags", "disabled; centred; size 10; popup", 7},
    {"BBFormatInsertList",           "BevelButton", "Rectangle1",     QRect(473, 322, 55, 18),  "RB",   "SayProject.ButtonFormatInsertList", "List", "disabled; centred; size 10", 6},
    {"BBFormatInsertTable",          "BevelButton", "Rectangle1",     QRect(416, 322, 55, 18),  "RB",   "SayProject.ButtonFormatInsertTable", "Table", "disabled; centred; size 10", 5},
    {"BBFormatInsertLink",           "BevelButton", "Rectangle1",     QRect(359, 322, 55, 18),  "RB",   "SayProject.ButtonFormatInsertLink", "Link", "disabled; centred; size 10", 4},
    {"BBFormatInsertImage",          "BevelButton", "Rectangle1",     QRect(302, 322, 55, 18),  "RB",   "SayProject.ButtonFormatInsertImage", "Image", "disabled; centred; size 10", 3},
    {"STHTMLInsert",                 "Label",       "Rectangle1",     QRect(241, 322, 55, 18),  "LT",   "SayProject.Insert", "Insert:", "disabled; size 10; centred; colour #A0A0A0", 2},
    {"BBFormatColours",              "BevelButton", "Rectangle1",     QRect(618, 322, 55, 18),  "RB",   "SayProject.Colours", "Colours", "disabled; centred; size 10", 8},
    {"BBFormatFonts",                "BevelButton", "Rectangle1",     QRect(675, 322, 55, 18),  "RB",   "SayProject.Fonts", "Fonts", "disabled; centred; size 10; popup", 9},
    {"BBFormatHTMLMailingAssistant", "BevelButton", "Rectangle1",     QRect(241, 300, 140, 18), "RB",   "SayProject.ButtonHTMLMailingAssistant", "Open assistant...", "disabled; centred; size 10; bold", 11},
    {"BBFormatImportHTMLFile",       "BevelButton", "Rectangle1",     QRect(571, 300, 140, 18), "RB",   "SayProject.ButtonFormatImportHTMLFile", "Import HTML file", "disabled; centred; size 10", 12},
    {"BBFormatHTMLStructure",        "BevelButton", "Rectangle1",     QRect(386, 300, 180, 18), "RB",   "SayProject.ButtonFormatHTMLStructure", "Build basic HTML structure", "disabled; centred; size 10", 13},
    {"STRelativeDate",               "Label",       "GB1",            QRect(703, 47, 177, 20),  "TR",   "SayProject.DaysAfterSubscription", "days after subscription", "disabled; colour #A0A0A0", 14},
    {"PMMonth",                      "PopupMenu",   "GB1",            QRect(710, 21, 170, 20),  "TR",   "", "", "disabled", 11},
    {"STAbsoluteDate",               "Label",       "GB1",            QRect(698, 21, 10, 20),   "TR",   "", "", "disabled; colour #A0A0A0", 10},
    {"PMDay",                        "PopupMenu",   "GB1",            QRect(628, 21, 65, 20),   "TR",   "", "", "disabled", 9},
    {"PMDays",                       "PopupMenu",   "GB1",            QRect(628, 47, 65, 20),   "TR",   "", "", "disabled", 13},
    {"RBRelativeDate",               "RadioButton", "GB1",            QRect(484, 48, 142, 20),  "TR",   "SayProject.RelativeDate", "Relative date:", "", 12},
    {"RBAbsoluteDate",               "RadioButton", "GB1",            QRect(484, 22, 142, 20),  "TR",   "SayProject.AbsoluteDate", "Absolute date:", "", 8},
    {"PMMailingTemplate",            "PopupMenu",   "GB1",            QRect(20, 42, 100, 20),   "LT",   "", "", "", 1},
    {"STMailingTemplate",            "Label",       "GB1",            QRect(20, 22, 100, 20),   "LT",   "SayProject.Template", "Template", "", 0},
    {"PMMailingLanguage",            "PopupMenu",   "GB1",            QRect(132, 42, 100, 20),  "LT",   "", "", "", 3},
    {"STMailingLanguage",            "Label",       "GB1",            QRect(132, 22, 100, 20),  "LT",   "SayProject.Language", "Language", "", 2},
    {"BBTasks",                      "BevelButton", "GB1",            QRect(546, 357, 30, 22),  "RB",   "", "", "disabled; indent 0; icon Button_ThreeDots_28x20; popup", 20},
    {"STMailingList",                "Label",       "GB1",            QRect(241, 22, 100, 20),  "LTR",  "SayProject.MailingList", "Mailing list", "", 4},
    {"PMMailingList",                "PopupMenu",   "GB1",            QRect(241, 42, 100, 20),  "LT",   "", "", "", 5},
};
// clang-format on

QPointer<WAddScheduledMailing>& OpenEditor() {
    static QPointer<WAddScheduledMailing> open;
    return open;
}

WAddScheduledMailing::Links& TheLinks() {
    static WAddScheduledMailing::Links links;
    return links;
}
}  // namespace

void WAddScheduledMailing::SetLinks(Links links) { TheLinks() = std::move(links); }

WAddScheduledMailing* WAddScheduledMailing::instance() {
    if (!OpenEditor()) OpenEditor() = new WAddScheduledMailing();
    return OpenEditor().data();
}

WAddScheduledMailing* WAddScheduledMailing::IfOpen() { return OpenEditor().data(); }

MailingTarget* WAddScheduledMailing::OpenTarget() { return OpenEditor() ? OpenEditor()->m_target : nullptr; }

QString WAddScheduledMailing::StagingFolder() {
    return Paths::Workspace() + QStringLiteral("/NewScheduledMailing/Attachments");
}

WAddScheduledMailing::WAddScheduledMailing()
    : MailingEditorWindow(QStringLiteral("WAddScheduledMailing"), kDesignSize, kControls, SayTitle(), StagingFolder()) {
    STAbsoluteDate()->setText(QStringLiteral("."));
    EditorPanel::Members m = PanelMembers();
    m.attachmentHint = SayInfoAttachments();
    m.fieldHint = SayInfoTextEditField();
    MakePanel(m);
    BindHandlers();
    // The HTML mailing editor hands its result to the open editor only (a closed one is
    // never made anew for it).
    MailingTargets::Register(QStringLiteral("WAddScheduledMailing"), [] { return OpenTarget(); });
}

QString WAddScheduledMailing::FormTimeCode() const {
    if (RBAbsoluteDate()->isChecked()) {
        if (PMDay()->currentIndex() < 0 || PMMonth()->currentIndex() < 0) return QString();
        return SendDateRules::FixedDateCode(PMDay()->currentIndex() + 1, PMMonth()->currentIndex() + 1);
    }
    if (RBRelativeDate()->isChecked() && PMDays()->currentIndex() >= 0)
        return SendDateRules::DayCountCode(PMDays()->currentIndex() + 1);
    return QString();
}

bool WAddScheduledMailing::FormComplete() const {
    return PMMailingLanguage()->currentIndex() >= 0 && PMMailingList()->currentIndex() >= 0 &&
           !TFRecordSubject()->text().isEmpty() &&
           (!TAMessageBodyText()->toPlainText().isEmpty() || !TAMessageBodyHTML()->toPlainText().isEmpty()) &&
           !FormTimeCode().isEmpty();
}

void WAddScheduledMailing::CSignForm_Paint(Canvas* /*control*/, QPainter& g) { PaintSign(g); }

// ---- Life cycle -------------------------------------------------------------------------

void WAddScheduledMailing::BBCancel_Action(BevelButton* /*control*/) { close(); }

void WAddScheduledMailing::Forget() {
    if (OpenEditor() == this) OpenEditor() = nullptr;
}

void WAddScheduledMailing::FillLabels(PopupMenu* popup, Database& db, const QString& table) {
    QStringList labels;
    QString error;
    if (!RecordQueries::LoadLabels(db, table, labels, &error))
        RecordPages::LogFailure(QStringLiteral("WAddScheduledMailing: ") + table, error);
    const QSignalBlocker blocker(popup);
    popup->clear();
    popup->addItems(labels);  // the database's order, nothing chosen
    popup->setCurrentIndex(-1);
}

void WAddScheduledMailing::PMMailingList_Open(PopupMenu* control) {
    FillLabels(control, App().DBMailingLists, QStringLiteral("Lists"));
}
void WAddScheduledMailing::PMMailingLanguage_Open(PopupMenu* control) {
    FillLabels(control, App().DBMailingLanguages, QStringLiteral("Languages"));
}
void WAddScheduledMailing::PMMailingTemplate_Open(PopupMenu* control) {
    FillLabels(control, App().DBMailingTemplates, QStringLiteral("Templates"));
}
void WAddScheduledMailing::PMMailingList_Change(PopupMenu* /*control*/) { Changed(); }
void WAddScheduledMailing::PMMailingLanguage_Change(PopupMenu* /*control*/) { Changed(); }

// ---- Send date --------------------------------------------------------------------------

void WAddScheduledMailing::PMMonth_Open(PopupMenu* control) {
    const QSignalBlocker blocker(control);
    control->clear();
    control->addItems({Say1::January(), Say1::February(), Say1::March(), Say1::April(), Say1::May(), Say1::June(),
                       Say1::July(), Say1::August(), Say1::September(), Say1::October(), Say1::November(),
                       Say1::December()});
    control->setCurrentIndex(-1);
}
void WAddScheduledMailing::PMDay_Open(PopupMenu* control) {
    const QSignalBlocker blocker(control);
    control->clear();
    for (int day = 1; day <= 31; ++day) control->addItem(QString::number(day));
    control->setCurrentIndex(-1);
}
void WAddScheduledMailing::PMDays_Open(PopupMenu* control) {
    const QSignalBlocker blocker(control);
    control->clear();
    for (int days = 1; days <= 365; ++days) control->addItem(QString::number(days));
    control->setCurrentIndex(-1);
}

void WAddScheduledMailing::SetDateMode(bool absolute) {
    PMDay()->setEnabled(absolute);
    PMMonth()->setEnabled(absolute);
    PMDays()->setEnabled(!absolute);
    RecordPages::SetTextColour(STAbsoluteDate(), absolute ? kBlack : kGrey);
    RecordPages::SetTextColour(STRelativeDate(), absolute ? kGrey : kBlack);
    // Clearing a selection is a change of that pop-up: its handler marks the form.
    const QList<PopupMenu*> other = absolute ? QList<PopupMenu*>{PMDays()} : QList<PopupMenu*>{PMDay(), PMMonth()};
    for (PopupMenu* popup : other) popup->setCurrentIndex(-1);
}

void WAddScheduledMailing::RBAbsoluteDate_Action(RadioButton* control) {
    if (control->isChecked()) SetDateMode(true);
    FollowSign();
    CSignForm()->repaint();
}
void WAddScheduledMailing::RBRelativeDate_Action(RadioButton* control) {
    if (control->isChecked()) SetDateMode(false);
    FollowSign();
    CSignForm()->repaint();
}

void WAddScheduledMailing::KeepDayValid() {
    const int day = PMDay()->currentIndex() + 1;
    const int month = PMMonth()->currentIndex() + 1;
    if (day >= 1 && month >= 1) {
        const int valid = SendDateRules::ClampDay(day, month);
        if (valid != day) {
            const QSignalBlocker blocker(PMDay());
            PMDay()->setCurrentIndex(valid - 1);
        }
    }
    Changed();
}
void WAddScheduledMailing::PMMonth_Change(PopupMenu* /*control*/) { KeepDayValid(); }
void WAddScheduledMailing::PMDay_Change(PopupMenu* /*control*/) { KeepDayValid(); }
void WAddScheduledMailing::PMDays_Change(PopupMenu* /*control*/) { Changed(); }

// ---- Template ---------------------------------------------------------------------------

void WAddScheduledMailing::PMMailingTemplate_Change(PopupMenu* control) {
    if (control->currentIndex() < 0) return;
    const bool filled = !TFRecordSubject()->text().isEmpty() || !TAMessageBodyText()->toPlainText().isEmpty() ||
                        !TAMessageBodyHTML()->toPlainText().isEmpty() || LBAttachments()->rowCount() > 0;
    if (filled && WGenericTwoButtonDialogue::instance()
                              ->ShowMe(this, SayProject::WindowConfirmActionHeadline(),
                                       SayProject::WindowConfirmOverwriteFormMessage(),
                                       SayProject::ButtonConfirmProceed(), Say1::Cancel())
                              .toInt() == 2) {
        const QSignalBlocker blocker(control);
        control->setCurrentIndex(-1);
        return;
    }
    if (!LoadTemplate(control->currentText())) {
        {
            const QSignalBlocker blocker(control);
            control->setCurrentIndex(-1);
        }
        ShowStatus(SayTemplateNotLoaded(), kRed);
    }
}

bool WAddScheduledMailing::LoadTemplate(const QString& label) {
    DatabaseRow row;
    bool found = false;
    QString error;
    if (!RecordQueries::ReadRecord(App().DBMailingTemplates, QStringLiteral("Templates"), QStringLiteral("Label"), label,
                                   row, found, &error)) {
        RecordPages::LogFailure(QStringLiteral("WAddScheduledMailing: template"), error);
        return false;
    }
    if (!found) return false;
    // The attachments are unpacked aside first: a damaged container leaves the form and
    // its staged files as they were.
    const QString temporary = Paths::Workspace() + QStringLiteral("/Temporary");
    QDir().mkpath(temporary);
    QTemporaryDir aside(temporary + QStringLiteral("/TemplateXXXXXX"));
    if (!aside.isValid()) {
        RecordPages::LogFailure(QStringLiteral("WAddScheduledMailing: template"), aside.errorString());
        return false;
    }
    const PackedAttachments::UnpackOutcome unpacked =
        PackedAttachments::UnpackAttachments(row.Value(QStringLiteral("Attachments")), aside.path());
    if (unpacked.result == PackedAttachments::UnpackResult::Unreadable ||
        unpacked.result == PackedAttachments::UnpackResult::WriteFailed) {
        RecordPages::LogFailure(QStringLiteral("WAddScheduledMailing: template attachments"), unpacked.error);
        return false;
    }
    {
        const QSignalBlocker blocker(LBAttachments());
        LBAttachments()->setRowCount(0);
    }
    PackedAttachments::EmptyFolder(StagingFolder());
    QDir().mkpath(StagingFolder());
    for (const PackedAttachments::AttachmentFile& file : PackedAttachments::FolderFiles(aside.path())) {
        const QString from = aside.path() + u'/' + file.name;
        const QString to = StagingFolder() + u'/' + file.name;
        if (!QFile::rename(from, to) && !QFile::copy(from, to))
            MyLog::Write(QStringLiteral("Warning"),
                         QStringLiteral("WAddScheduledMailing: a template attachment could not be staged: ") + file.name,
                         false);
    }
    TFRecordSubject()->setText(row.Text(QStringLiteral("Subject")));
    TAMessageBodyText()->setPlainText(row.Text(QStringLiteral("MessageBodyText")));
    TAMessageBodyHTML()->setPlainText(row.Text(QStringLiteral("MessageBodyHTML")));
    {
        const QSignalBlocker blocker(LBAttachments());
        RecordPages::FillAttachmentList(LBAttachments(), StagingFolder());
    }
    m_panel->SelectionChanged();
    Changed();
    return true;
}

// ---- Saving -----------------------------------------------------------------------------

void WAddScheduledMailing::BBAddRecord_Action(BevelButton* /*control*/) {
    ShowSaving();
    Save();
}

// False when nothing was stored; the editor then stays open with its input and its
// staged files.
bool WAddScheduledMailing::Save() {
    RecordWrites::MailingValues values;
    values.timeCode = FormTimeCode();
    values.saveTime = SqlDateTimeNow();
    const QString identifier = CreateUniqueIdentifier(false, false, true);
    values.language = PMMailingLanguage()->currentText();
    values.targetList = PMMailingList()->currentText();
    values.subject = TFRecordSubject()->text();
    values.bodyText = TAMessageBodyText()->toPlainText();
    values.bodyHtml = TAMessageBodyHTML()->toPlainText();
    QString error;
    // Packed in memory: no container file is left behind.
    const std::optional<QVariant> packed = PackedAttachments::PackAttachments(StagingFolder(), &error);
    if (packed) values.attachments = *packed;
    if (!packed || !RecordWrites::InsertScheduledMailing(App().DBScheduler, identifier, values, &error)) {
        MyLog::Write(QStringLiteral("Error"), QStringLiteral("Add scheduled mailing: ") + error, false);
        Refused(SayProject::StatusRecordUpdateFailed());
        return false;
    }
    // The page's list is read anew, so the new row stands in its send-date order.
    if (TheLinks().scheduledMailingAdded) TheLinks().scheduledMailingAdded();
    FlagRecordSaved = true;
    close();
    return true;
}

// ---- Tasks ------------------------------------------------------------------------------

void WAddScheduledMailing::BBTasks_Open(BevelButton* control) {
    TaskMenus::Fill(control,
                    {SayProject::SaveMailingAsTemplate(), SayProject::ValidateLinks(), SayProject::SendPreview()});
}

void WAddScheduledMailing::BBTasks_Action(BevelButton* control, QAction* item) {
    control->setEnabled(false);
    control->repaint();
    const MailingSourceForm form{TFRecordSubject()->text(),
                                 TAMessageBodyText()->toPlainText(),
                                 TAMessageBodyHTML()->toPlainText(),
                                 true,
                                 StagingFolder(),
                                 this,
                                 [] { return PageServices::SelfServiceWatchOn(); }};
    switch (TaskMenus::RowOf(item)) {
    case 0: {
        TemplateFromMailing::Source source;
        source.status = STStatus();
        source.notice = SayProject::PleaseWaitDBAccessShort();
        source.subject = form.subject;
        source.bodyText = form.bodyText;
        source.bodyHtml = form.bodyHtml;
        source.folder = StagingFolder();
        // The main window's pages take the new template in through the links.
        const QString label = TemplateFromMailing::CreateTemplateFromMailing(source, nullptr, m_controls);
        if (label != u"FALSE" && TheLinks().templateAdded) TheLinks().templateAdded();
        // A template that could not be stored is said so, not announced as saved.
        if (label == u"FALSE")
            ShowStatus(SayProject::StatusRecordUpdateFailed(), kRed);
        else
            ShowStatus(SayProject::StatusTemplateAdded() + u' ' + label, kNoticeBlue);
        break;
    }
    case 1:
        MailingTasks::CheckLinks(form);
        break;
    case 2:
        MailingTasks::SendPreview(form);
        break;
    default:
        break;
    }
    control->setEnabled(true);
}
