/*
 * Sets up the image dialog's starting values, number fields and address check, and turns its
 * controls into an answer. ShowModalWithin waits in the frame's event loop; the Insert button
 * completes the fields, writes the joined answer and ends that loop, after which the same fields
 * are read once more as a struct for the caller. Text changes clear the address check's result
 * lines on the way.
 */
#include "bodyhelpers/WHTMLInsertImage.h"
#include "windowing/WindowBuild.h"

#include "bodyhelpers/NumericField.h"
#include "widgets/SingleWindow.h"

#include <QPointer>

namespace {
constexpr QSize kDesignSize(554, 269);
}  // namespace

WHTMLInsertImage* WHTMLInsertImage::instance() {
    // A dialog that has closed is on its way out: the next use gets a new one.
    return SingleWindow<WHTMLInsertImage>::Get(&WHTMLInsertImage::IsClosed, [] { return new WHTMLInsertImage(); });
}

WHTMLInsertImage::WHTMLInsertImage() : InsertDialog(kDesignSize, QStringLiteral("WHTMLInsertImage"), SayTitle()) {
    WindowBuild::Build(this, Registry(), m_ui, [&] {
        m_ui.TFLink->setText(QStringLiteral("http://"));
        m_ui.TFHeight->setText(QStringLiteral("10"));
        m_ui.TFWidth->setText(QStringLiteral("10"));
        m_ui.TFBorder->setText(QStringLiteral("0"));
        // Strict with step 10: at the starting 10 minus does nothing and plus gives 20, while a
        // typed 15 can go down to 5. The field owns the new object, so no pointer to it is kept.
        new NumericField(m_ui.TFHeight, m_ui.BBHeightPlus, m_ui.BBHeightMinus, {10.0, true, QStringLiteral("1")});
        new NumericField(m_ui.TFWidth, m_ui.BBWidthPlus, m_ui.BBWidthMinus, {10.0, true, QStringLiteral("1")});
        // The border refills with "1" although it starts at "0" and its minus goes down to 0.
        new NumericField(m_ui.TFBorder, m_ui.BBBorderPlus, m_ui.BBBorderMinus, {1.0, false, QStringLiteral("1")});
        // VerifyUserInput is handed over so that a check works on the same completed address that
        // Insert would use.
        m_check = new AddressCheck(this,
                                   {m_ui.TFLink, m_ui.BBVerifyLink, m_ui.PWTaskRunning, m_ui.STVerifyLinkResult1,
                                    m_ui.STVerifyLinkResult2},
                                   {SayResultOkay(), SayResultRedirection(), SayResultError(), SayStatusCode()},
                                   [this] { VerifyUserInput(); });
    });
}

std::optional<HtmlSnippets::ImageFields> WHTMLInsertImage::ShowModalWithin(QWidget* parent) {
    if (!Run(parent)) return std::nullopt;
    return Fields();  // still here: the dialog is deleted once the event loop runs again
}

void WHTMLInsertImage::VerifyUserInput() {
    const QString address = HtmlSnippets::CompleteAddress(m_ui.TFLink->text(), false);
    // Written back only if completion changed it, so that a complete address causes no edit.
    if (address != m_ui.TFLink->text()) m_ui.TFLink->setText(address);
    // InsertHTMLImage refuses an answer with an empty field, so a missing alternative text gets a
    // placeholder.
    if (m_ui.TFAltText->text().isEmpty()) m_ui.TFAltText->setText(QStringLiteral("..."));
}

HtmlSnippets::ImageFields WHTMLInsertImage::Fields() const {
    // The values are matched by position, so their order has to follow the members of ImageFields.
    return {m_ui.TFLink->text(), m_ui.TFHeight->text(), m_ui.TFWidth->text(), m_ui.TFBorder->text(),
            m_ui.TFAltText->text()};
}

void WHTMLInsertImage::BBInsert_Action(BevelButton*) {
    // Has to come before Fields, or the answer would hold the address as typed and perhaps no
    // alternative text.
    VerifyUserInput();
    const HtmlSnippets::ImageFields f = Fields();
    // With the starting sizes and no alternative text this gives the address followed by
    // "|10|10|0|...". The snippet itself is built from the struct, not from this string.
    Insert(QStringList{f.address, f.height, f.width, f.border, f.altText}.join(u'|'));
}

void WHTMLInsertImage::BBCancel_Action(BevelButton*) { Cancel(); }
void WHTMLInsertImage::BBVerifyLink_Action(BevelButton*) { m_check->Start(); }
// Goes through the check instead of ClearResult, because a new address also decides whether the
// button may be used.
void WHTMLInsertImage::TFLink_TextChange(TextField*) { m_check->AddressChanged(); }
void WHTMLInsertImage::ClearResult() { ClearResultLines(m_ui.STVerifyLinkResult1, m_ui.STVerifyLinkResult2); }
// The remaining fields do not affect the button, so their changes only clear the two lines.
void WHTMLInsertImage::TFAltText_TextChange(TextField*) { ClearResult(); }
void WHTMLInsertImage::TFHeight_TextChange(TextField*) { ClearResult(); }
void WHTMLInsertImage::TFWidth_TextChange(TextField*) { ClearResult(); }
void WHTMLInsertImage::TFBorder_TextChange(TextField*) { ClearResult(); }
