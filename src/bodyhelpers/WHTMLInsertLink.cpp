/*
 * Runs the insert-link dialog and turns its four fields into one answer. instance() hands out the
 * dialog, ShowModalWithin runs it and reads the fields back, and Insert and Cancel end it.
 * VerifyUserInput fills the gaps in the fields themselves, so Fields() returns the completed
 * values once it has run. The address check m_check shares the address field and both result lines
 * with the dialog.
 */
#include "bodyhelpers/WHTMLInsertLink.h"
#include "windowing/WindowBuild.h"

#include "widgets/SingleWindow.h"

#include <QLineEdit>
#include <QPointer>

namespace {
constexpr QSize kDesignSize(554, 269);
}  // namespace

WHTMLInsertLink* WHTMLInsertLink::instance() {
    // A dialog that has closed is on its way out: the next use gets a new one.
    return SingleWindow<WHTMLInsertLink>::Get(&WHTMLInsertLink::IsClosed, [] { return new WHTMLInsertLink(); });
}

WHTMLInsertLink::WHTMLInsertLink() : InsertDialog(kDesignSize, QStringLiteral("WHTMLInsertLink"), SayTitle()) {
    WindowBuild::Build(this, Registry(), m_ui, [&] {
        m_ui.CBTarget->setEditable(true);
        // An editable combo box completes typed text from its list by default; without the
        // completer a target of the user's own stays as typed.
        m_ui.CBTarget->setCompleter(nullptr);
        m_ui.CBTarget->addItems({QString(), QStringLiteral("_parent"), QStringLiteral("_top"), QStringLiteral("_blank"),
                                 QStringLiteral("_self")});
        m_ui.CBTarget->setCurrentIndex(0);
        m_ui.TFLink->setText(QStringLiteral("http://"));
        // The last argument lets the check run the same completion that Insert uses.
        m_check = new AddressCheck(this,
                                   {m_ui.TFLink, m_ui.BBVerifyLink, m_ui.PWTaskRunning, m_ui.STVerifyLinkResult1,
                                    m_ui.STVerifyLinkResult2},
                                   {SayResultOkay(), SayResultRedirection(), SayResultError(), SayStatusCode()},
                                   [this] { VerifyUserInput(); });
    });
}

std::optional<HtmlSnippets::LinkFields> WHTMLInsertLink::ShowModalWithin(QWidget* parent) {
    if (!Run(parent)) return std::nullopt;
    return Fields();  // still here: the dialog is deleted once the event loop runs again
}

void WHTMLInsertLink::VerifyUserInput() {
    const QString address = HtmlSnippets::CompleteAddress(m_ui.TFLink->text(), true);
    // An address that is already complete is not written back into its field.
    if (address != m_ui.TFLink->text()) m_ui.TFLink->setText(address);
    if (m_ui.TFLinkText->text().isEmpty()) m_ui.TFLinkText->setText(QStringLiteral("..."));
    if (m_ui.CBTarget->currentText().isEmpty()) m_ui.CBTarget->setEditText(QStringLiteral("_self"));
    if (m_ui.TFTitle->text().isEmpty()) m_ui.TFTitle->setText(QStringLiteral("..."));
}

HtmlSnippets::LinkFields WHTMLInsertLink::Fields() const {
    return {m_ui.TFLink->text(), m_ui.TFLinkText->text(), m_ui.CBTarget->currentText(), m_ui.TFTitle->text()};
}

void WHTMLInsertLink::BBInsert_Action(BevelButton*) {
    // Completion has to come before Fields() is read: with just address and text filled in, the
    // answer ends in "|_self|...".
    VerifyUserInput();
    const HtmlSnippets::LinkFields f = Fields();
    Insert(QStringList{f.address, f.text, f.target, f.title}.join(u'|'));
}

void WHTMLInsertLink::BBCancel_Action(BevelButton*) { Cancel(); }
void WHTMLInsertLink::BBVerifyLink_Action(BevelButton*) { m_check->Start(); }
void WHTMLInsertLink::TFLink_TextChange(TextField*) { m_check->AddressChanged(); }
// The address is unchanged here, so m_check is not told; just the result lines are cleared.
void WHTMLInsertLink::TFLinkText_TextChange(TextField*) {
    ClearResultLines(m_ui.STVerifyLinkResult1, m_ui.STVerifyLinkResult2);
}
void WHTMLInsertLink::TFTitle_TextChange(TextField*) {
    ClearResultLines(m_ui.STVerifyLinkResult1, m_ui.STVerifyLinkResult2);
}
