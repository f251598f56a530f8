#include "pages/templates/WAddTemplate.h"

#include "bodyhelpers/BodyBlocks.h"
#include "dialogs/WGenericDialogues.h"
#include "pages/EditorPanel.h"
#include "pages/MailingTasks.h"
#include "pages/PanelMailingTarget.h"
#include "pages/RecordPages.h"
#include "pages/TaskMenus.h"
#include "platform/DateTimes.h"
#include "platform/PackedAttachments.h"
#include "platform/Paths.h"
#include "records/RecordWrites.h"
#include "storage/MyLog.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "values/ValueForms.h"

#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <utility>

namespace {
constexpr QSize kDesignSize(900, 406);

// clang-format off
const QList<ControlSpec> kControls = {
    {"GB1",                          "GroupBox",    "window",         QRect(10, 10, 880, 386),  "LTRB", "", "", "", 0},
    {"STRecordLabel",                "Label",       "GB1",            QRect(20, 22, 420, 20),   "LT",   "SayProject.TemplateLabel", "Template label", "", 0},
    {"STRecordLabelNotes",           "Label",       "STRecordLabel",  QRect(190, 22, 240, 20),  "LT",   "SayProject.AllowedCharsAZaz09", "Allowed chars: A-Z, a-z, 0-9", "size 11; centred; colour #606060", 0},
    {"BBAddRecord",                  "BevelButton", "GB1",            QRect(588, 357, 140, 22), "RB",   "Say1.Save", "Save", "disabled; systemsize; indent 35; bold; icon Button_Action_138x20", 10},
    {"TFRecordSubject",              "TextField",   "GB1",            QRect(452, 43, 420, 22),  "LTR",  "", "", "", 3},
    {"STRecordSubject",              "Label",       "GB1",            QRect(452, 22, 420, 20),  "LT",   "SayProject.DefaultSubject", "Default subject line", "", 2},
    {"TPMailBodies",                 "TabPanel",    "GB1",            QRect(20, 77, 860, 174),  "LTRB", "SayProject.TabMailBodies1|SayProject.TabMailBodies2", "Mail body (text format)\rMail body (HTML format)", "", 4},
    {"TAMessageBodyText",            "MyTextArea",  "TPMailBodies:1", QRect(25, 115, 852, 132), "LTRB", "", "", "", 0},
    {"TAMessageBodyHTML",            "MyTextArea",  "TPMailBodies:2", QRect(25, 115, 852, 132), "LTRB", "", "", "", 0},
    {"LBAttachments",                "Listbox",     "GB1",            QRect(20, 295, 208, 50),  "LRB",  "", "", "", 6},
    {"TFRecordLabel",                "TextField",   "GB1",            QRect(20, 43, 420, 22),   "LT",   "", "", "", 1},
    {"STAttachments",                "Label",       "GB1",            QRect(20, 274, 208, 20),  "LRB",  "SayProject.Attachments", "Attachments", "", 5},
    {"BBAttachmentsAdd",             "BevelButton", "STAttachments",  QRect(185, 274, 20, 18),  "RB",   "", "", "icon ButtonPlus", 0},
    {"BBAttachmentsDelete",          "BevelButton", "STAttachments",  QRect(208, 274, 20, 18),  "RB",   "", "", "disabled; icon ButtonMinus", 1},
    {"CSignForm",                    "Canvas",      "GB1",            QRect(492, 357, 42, 22),  "RB",   "", "", "", 12},
    {"BBCancel",                     "BevelButton", "GB1",            QRect(740, 357, 140, 22), "RB",   "Say1.Cancel", "Cancel", "systemsize; indent 35; icon Button_Cancel_138x20", 11},
    {"STStatus",                     "Label",       "GB1",            QRect(20, 357, 460, 20),  "LRB",  "", "", "size 11; centred; opaque", 13},
    {"STLayoutHTML",                 "Label",       "GB1",            QRect(236, 274, 644, 20), "RB",   "SayProject.LayoutHTML", "HTML toolbox", "disabled; colour #A0A0A0", 7},
    {"Rectangle1",                   "Rectangle",   "GB1",            QRect(236, 295, 644, 50), "RB",   "", "", "fill #C8C8C8", 8},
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
    {"BBTasks",                      "BevelButton", "GB1",            QRect(546, 357, 30, 22),  "RB",   "", "", "disabled; indent 0; icon Button_ThreeDots_28x20; popup", 9},
};
// clang-format on

WAddTemplate::Links& TheLinks() {
    static WAddTemplate::Links links;
    return links;
}

QPointer<WAddTemplate>& OpenEditor() {
    static QPointer<WAddTemplate> open;
    return open;
}
}  // namespace

void WAddTemplate::SetLinks(Links links) { TheLinks() = std::move(links); }

WAddTemplate* WAddTemplate::instance() {
    if (!OpenEditor()) OpenEditor() = new WAddTemplate();
    return OpenEditor().data();
}

WAddTemplate* WAddTemplate::IfOpen() { return OpenEditor().data(); }

MailingTarget* WAddTemplate::OpenTarget() { return OpenEditor() ? OpenEditor()->m_target : nullptr; }

QString WAddTemplate::StagingFolder() { return Paths::Workspace() + QStringLiteral("/NewTemplate/Attachments"); }

WAddTemplate::WAddTemplate()
    : MailingEditorWindow(QStringLiteral("WAddTemplate"), kDesignSize, kControls, SayTitle(), StagingFolder()) {
    EditorPanel::Members m = PanelMembers();
    m.attachmentHint = SayInfoAttachments();
    m.fieldHint = SayInfoTextEditField();
    m.copyFailedNote = SayAttachmentNotAdded();
    MakePanel(m);
    BindHandlers();
}

bool WAddTemplate::FormComplete() const {
    return !TFRecordLabel()->text().isEmpty() && !TFRecordSubject()->text().isEmpty() &&
           (!TAMessageBodyText()->toPlainText().isEmpty() || !TAMessageBodyHTML()->toPlainText().isEmpty());
}

void WAddTemplate::CSignForm_Paint(Canvas* /*control*/, QPainter& g) { PaintSign(g); }

// ---- Life cycle -------------------------------------------------------------------------

void WAddTemplate::BBCancel_Action(BevelButton* /*control*/) { close(); }

void WAddTemplate::Forget() {
    if (OpenEditor() == this) OpenEditor() = nullptr;
}

// ---- Fields -----------------------------------------------------------------------------

void WAddTemplate::TFRecordLabel_TextChange(TextField* control) {
    // Commas, bars and apostrophes would break the stored lists that name a template.
    // The caret keeps its character position (at most the end of the cleaned text).
    const int caret = control->cursorPosition();
    QString text = control->text();
    for (const QChar c : {QChar(u','), QChar(u'|'), QChar(u'\'')}) text.remove(c);
    if (text != control->text()) {
        const QSignalBlocker blocker(control);
        control->setText(text);
        control->setCursorPosition(qMin(caret, int(text.size())));
    }
    Changed();
}

// ---- Saving -----------------------------------------------------------------------------

void WAddTemplate::BBAddRecord_Action(BevelButton* /*control*/) {
    ShowSaving();
    Save();
}

// False when the template was not stored; the editor then stays open with its input and
// its staged files.
bool WAddTemplate::Save() {
    RecordWrites::MailingValues values;
    values.label = TFRecordLabel()->text();
    if (!ValueForms::IsValidLabel(values.label)) {
        Refused(SayProject::StatusKeyFieldInvalidFormat());
        return false;
    }
    QString error;
    bool taken = false;
    const auto failed = [this, &error] {
        MyLog::Write(QStringLiteral("Error"), QStringLiteral("Add template: ") + error, false);
        Refused(SayProject::StatusRecordUpdateFailed());
        return false;
    };
    if (!RecordWrites::LabelTaken(App().DBMailingTemplates, QStringLiteral("Templates"), values.label, QString(), taken,
                                  &error))
        return failed();
    if (taken) {
        Refused(SayStatusExistingRecord());
        return false;
    }
    values.subject = TFRecordSubject()->text();
    values.bodyText = TAMessageBodyText()->toPlainText();
    values.bodyHtml = TAMessageBodyHTML()->toPlainText();
    values.saveTime = SqlDateTimeNow();
    // Packed in memory: no container file is left behind.
    const std::optional<QVariant> packed = PackedAttachments::PackAttachments(StagingFolder(), &error);
    if (!packed) return failed();
    values.attachments = *packed;
    if (!RecordWrites::InsertTemplate(App().DBMailingTemplates, values, &error)) return failed();
    // The mark on the page follows what was stored.
    if (TheLinks().templateAdded)
        TheLinks().templateAdded(values.label, values.subject, !PackedAttachments::IsNone(values.attachments));
    FlagRecordSaved = true;
    close();
    return true;
}

// ---- Tasks ------------------------------------------------------------------------------

void WAddTemplate::BBTasks_Open(BevelButton* control) {
    TaskMenus::Fill(control, {SayProject::ValidateLinks(), SayProject::SendPreview()});
}

void WAddTemplate::BBTasks_Action(BevelButton* control, QAction* item) {
    control->setEnabled(false);
    control->repaint();
    const auto watchOn = TheLinks().selfServiceWatchOn;
    const MailingSourceForm form{TFRecordSubject()->text(),
                                 TAMessageBodyText()->toPlainText(),
                                 TAMessageBodyHTML()->toPlainText(),
                                 true,
                                 StagingFolder(),
                                 this,
                                 [watchOn] { return watchOn && watchOn(); }};
    switch (TaskMenus::RowOf(item)) {
    case 0:
        MailingTasks::CheckLinks(form);
        break;
    case 1:
        MailingTasks::SendPreview(form);
        break;
    default:
        break;
    }
    control->setEnabled(true);
}
