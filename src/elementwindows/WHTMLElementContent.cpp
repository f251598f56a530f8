/*
 * Builds the editing window for a styled text with a picture and a link, and moves its values
 * between the controls and ElementContents. FillForm reads the element's keys into the controls
 * while holding back the signals that would count as edits, and CollectForm writes the same keys
 * back. In between, the control handlers grey out what does not apply and call MarkModified, while
 * UpdateSign refreshes the save button and the sign. GatheredLinks reads the controls as they
 * stand, so it also sees input not yet collected.
 */
#include "elementwindows/WHTMLElementContent.h"
#include "windowing/WindowBuild.h"

#include "elementwindows/NumberField.h"
#include "elementwindows/StyledTextTools.h"
#include "elementwindows/WHTMLElementLayout.h"
#include "htmleditor/LinkGathering.h"
#include "htmleditor/PageDocument.h"
#include "htmleditor/PageKeys.h"
#include "htmleditor/PageValues.h"
#include "htmleditorwindows/WHTMLValidateLinks.h"
#include "windowing/EventBinding.h"
#include "settings/AppState.h"
#include "texts/SayProject.h"
#include "widgets/WindowPlacement.h"

#include <QFontDatabase>
#include <QMenu>
#include <QSignalBlocker>
#include <QTextEdit>

namespace {
constexpr QSize kDesignSize(750, 568);
using PageGeneration::BooleanOf;
using PageGeneration::TextOf;

// Works on a copy of the palette, so it has to be set back on the label to show. Only the text
// colour changes; the label's enabled state is left alone.
void SetGrey(QWidget* label, bool grey) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, grey ? QColor(160, 160, 160) : QColor(0, 0, 0));
    label->setPalette(palette);
}

// The placeholders of the alternative and linked text fields.
QStringList FieldEntries() {
    // Matched without regard to case. The separator "-" is not in this list, so separators pass
    // through the filter and may be left at the end.
    static const QStringList excluded = {"<.ListDescription>", "<.RemoveFromListLink>", "<.RemoveFromListSubject>",
                                         "<.OptInConfirmLink>", "<.OptInConfirmSubject>", "<.OptOutConfirmLink>",
                                         "<.OptOutConfirmSubject>", "<.BasicProfileText>", "<.BasicProfileHTML>",
                                         "<.CommandErrors>"};
    QStringList entries;
    for (const QString& entry : StyledTextTools::MenuEntries()) {
        // Stops at the assistant, which also drops what MenuEntries lists after it, the removal
        // module. With data entries, "-", command entries, "-", assistant, the loop leaves a
        // trailing "-", which the loop below takes off.
        if (entry == SayProject::ConditionalStatementsTool()) break;
        if (!excluded.contains(entry, Qt::CaseInsensitive)) entries << entry;
    }
    while (!entries.isEmpty() && entries.last() == u"-") entries.removeLast();
    return entries;
}
}  // namespace

WHTMLElementContent* WHTMLElementContent::instance(WCreateHTMLMailing* editor) {
    return For<WHTMLElementContent>(editor);
}

WHTMLElementContent::WHTMLElementContent(WCreateHTMLMailing* editor)
    : ElementWindowWithLinks(editor, PageDocument::Content, kDesignSize, kDesignSize,
                             &WHTMLValidateLinks::ShowMe1) {
    setObjectName(QStringLiteral("WHTMLElementContent"));
    setWindowTitle(WindowPlacement::PrefixedTitle(SayTitleAdd()));
    WindowBuild::Build(this, Registry(), m_ui, [&] {
        KeepSaveButton(m_ui.BBSaveRecord);
        m_tools = new StyledTextTools(Registry().Root(), StyledTextTools::Of(m_ui), [this] { MarkModified(); });
        // The sign follows each change of the text, while marking the window modified is left to
        // the callback given to the tools, which runs for changes by the user.
        connect(m_ui.TAElementContents, &QTextEdit::textChanged, this, &WHTMLElementContent::UpdateSign);
        // The dependent fields are switched before the window is marked, so the sign is judged
        // with the picture fields already in their new state.
        ElementKit::RadioGroup(this, {m_ui.RBImageNone, m_ui.RBImageLeft, m_ui.RBImageRight}, [this] {
            ApplyImageSide();
            MarkModified();
        });
        // Captures only this and is copied into each connection, so the handlers stay valid after
        // this local variable is gone.
        const auto changed = [this] { MarkModified(); };
        m_imageFields.Make(m_ui, kImageFieldRows<HTMLElementContentControls>, SayAuto(), changed);
        for (TextField* field : {m_ui.TFImageURL, m_ui.TFImageLink, m_ui.TFImageAlternativeText, m_ui.TFLinkAddress,
                                 m_ui.TFLinkedText})
            connect(field, &QLineEdit::textEdited, this, changed);
        connect(m_ui.CBAutoDetectLinks, &QCheckBox::toggled, this, changed);
        connect(m_ui.CBAppendLink, &QCheckBox::toggled, this, [this] {
            ApplyAppendLink();
            MarkModified();
        });
        // The link's font and size: the one font list; a choice marks the window.
        m_ui.PMLinkFont->addItems(ElementKit::FontEntries());
        m_ui.PMLinkFontSize->addItems(ElementKit::SizeEntries());
        // The activated signal comes from a user's choice and not from setCurrentIndex, so
        // selecting a stored font or size from code does not mark the window through this handler.
        for (PopupMenu* menu : {m_ui.PMLinkFont, m_ui.PMLinkFontSize}) connect(menu, &QComboBox::activated, this, changed);
        // The placeholders of the two text fields (inserted only while the field is enabled).
        for (TextField* field : {m_ui.TFImageAlternativeText, m_ui.TFLinkedText}) {
            EventBinding::OnContextMenu(
                field,
                [](QMenu* menu, int, int) {
                    for (const QString& entry : FieldEntries()) {
                        if (entry == u"-") menu->addSeparator();
                        else menu->addAction(entry);
                    }
                    return true;
                },
                [this, field](QAction* item) {
                    if (!field->isEnabled()) return true;
                    // The menu shows the token itself, so the item's text is what goes in.
                    // QLineEdit::insert puts it at the cursor and replaces a selection.
                    field->insert(item->text());
                    MarkModified();
                    return true;
                });
        }
        m_tools->ShowHints(m_ui.LStatus, staticMetaObject.className());
        const std::pair<QWidget*, QString (*)(const QString&)> hints[] = {
            {m_ui.BBAdjustLayout, &SayInfoAdjustLayout},
            {m_ui.CBAutoDetectLinks, &SayInfoAutoDetectLinks},
            {m_ui.TFLinkedText, &SayInfoTextEditFieldAlternative},
            {m_ui.TFImageAlternativeText, &SayInfoTextEditFieldAlternative}};
        // Each callback keeps the function and not its text, so the wording is fetched when the
        // hint is asked for.
        for (const auto& [control, hint] : hints) ElementKit::AddHoverHint(control, m_ui.LStatus, [hint] { return hint(QString()); });
    });
}

QString WHTMLElementContent::Title(bool adding) const {
    return adding ? SayTitleAdd() : SayTitleEdit();
}

// Disabled picture fields keep their text, so switching from left to none and back brings the
// address back. CollectForm stores that text along with "none" too. FillForm calls this directly
// because its radio signals are blocked.
void WHTMLElementContent::ApplyImageSide() {
    const bool on = !m_ui.RBImageNone->isChecked();
    for (Label* label : {m_ui.LImageURL, m_ui.LImageWidth, m_ui.LImageHeight, m_ui.LImageBorder, m_ui.LImageLink,
                         m_ui.LImageAlternativeText})
        SetGrey(label, !on);
    for (TextField* field : {m_ui.TFImageURL, m_ui.TFImageLink, m_ui.TFImageAlternativeText}) field->setEnabled(on);
    m_imageFields.SetAllEnabled(on);
}

// Follows the state of CBAppendLink without clearing anything, so an address typed before the box
// was unticked is still there when it is ticked again.
void WHTMLElementContent::ApplyAppendLink() {
    const bool on = m_ui.CBAppendLink->isChecked();
    SetGrey(m_ui.LLinkURL, !on);
    SetGrey(m_ui.LLinkedText, !on);
    for (QWidget* control : {static_cast<QWidget*>(m_ui.TFLinkAddress), static_cast<QWidget*>(m_ui.TFLinkedText),
                             static_cast<QWidget*>(m_ui.PMLinkFont), static_cast<QWidget*>(m_ui.PMLinkFontSize)})
        control->setEnabled(on);
}

void WHTMLElementContent::FillForm() {
    const QVariantMap& e = ElementContents;
    const auto text = [&](PageKey::Key key) { return TextOf(e.value(key)); };
    // The blockers last until the end of the method. All three radio buttons need one, since
    // checking one can uncheck another and both would signal. The text fields need none for the
    // textEdited handlers, because setText does not emit that signal.
    const QSignalBlocker b1(m_ui.CBAutoDetectLinks), b2(m_ui.CBAppendLink), b3(m_ui.RBImageNone), b4(m_ui.RBImageLeft),
        b5(m_ui.RBImageRight), b6(m_ui.PMLinkFont), b7(m_ui.PMLinkFontSize);
    const QString family = QFontDatabase::families().contains(QStringLiteral("Helvetica"), Qt::CaseInsensitive)
                               ? QStringLiteral("Helvetica")
                               : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    // Has to come before LoadRtf, because an empty text takes the base style that is set at that
    // moment.
    m_tools->SetBaseStyle(family, 12, QColor(0, 0, 0));
    m_tools->LoadRtf(text(PageKey::Text));
    m_ui.CBAutoDetectLinks->setChecked(BooleanOf(e.value(PageKey::TextAutoDetectLinksFlag)));
    // An unknown side shows no picture.
    const QString side = text(PageKey::Image);
    RadioButton* selected = m_ui.RBImageNone;
    if (side.compare(u"left", Qt::CaseInsensitive) == 0) selected = m_ui.RBImageLeft;
    else if (side.compare(u"right", Qt::CaseInsensitive) == 0) selected = m_ui.RBImageRight;
    selected->setChecked(true);
    m_ui.TFImageURL->setText(text(PageKey::ImageURL));
    m_imageFields.Fill(e);
    m_ui.TFImageLink->setText(text(PageKey::ImageLink));
    m_ui.TFImageAlternativeText->setText(text(PageKey::ImageAlternativeText));
    m_ui.CBAppendLink->setChecked(BooleanOf(e.value(PageKey::Hyperlink)));
    m_ui.TFLinkAddress->setText(text(PageKey::HyperlinkLocation));
    m_ui.TFLinkedText->setText(text(PageKey::HyperlinkText));
    // A stored font or size the menu lacks is added, never replaced.
    // A new element's link takes Helvetica when it is offered, else the first font.
    const QString font = Action == u"new" ? QString() : text(PageKey::ElementTextFontType);
    // The stored font is ignored for a new element, and an existing element without a font takes
    // the same fallback. If findText returns -1 because Helvetica is not offered, qMax turns it
    // into index 0.
    if (!font.isEmpty()) ElementKit::SelectOrAdd(m_ui.PMLinkFont, font);
    else m_ui.PMLinkFont->setCurrentIndex(qMax(0, m_ui.PMLinkFont->findText(QStringLiteral("Helvetica"))));
    ElementKit::SelectOrAdd(m_ui.PMLinkFontSize, text(PageKey::ElementTextFontSize).isEmpty() ? QStringLiteral("12")
                                                                                         : text(PageKey::ElementTextFontSize));
    // The signals that normally trigger these two steps were blocked above, so the enabled states
    // must be brought in line with the loaded values here.
    ApplyImageSide();
    ApplyAppendLink();
}

void WHTMLElementContent::CollectForm() {
    // The name is rebuilt from the plain text at each collection, so it follows the content; the
    // RTF form goes under its own key below.
    ElementContents.insert(PageKey::InternalName,
                           PageDocument::KindCaption(PageDocument::Content) + QStringLiteral(": ") +
                               PageDocument::LabelExcerpt(m_tools->PlainText(), true));
    ElementContents.insert(PageKey::Text, m_tools->Rtf());
    ElementContents.insert(PageKey::TextAutoDetectLinksFlag, m_ui.CBAutoDetectLinks->isChecked());
    // Whatever is neither left nor right is written as "none". An element that arrived with an
    // unknown side was shown without a picture and is stored that way from then on.
    ElementContents.insert(PageKey::Image, m_ui.RBImageLeft->isChecked()    ? QStringLiteral("left")
                                                    : m_ui.RBImageRight->isChecked() ? QStringLiteral("right")
                                                                                     : QStringLiteral("none"));
    ElementContents.insert(PageKey::ImageURL, m_ui.TFImageURL->text());
    m_imageFields.Collect(ElementContents);
    ElementContents.insert(PageKey::ImageLink, m_ui.TFImageLink->text());
    ElementContents.insert(PageKey::ImageAlternativeText, m_ui.TFImageAlternativeText->text());
    ElementContents.insert(PageKey::Hyperlink, m_ui.CBAppendLink->isChecked());
    ElementContents.insert(PageKey::HyperlinkLocation, m_ui.TFLinkAddress->text());
    ElementContents.insert(PageKey::HyperlinkText, m_ui.TFLinkedText->text());
    ElementContents.insert(PageKey::ElementTextFontType, m_ui.PMLinkFont->currentText());
    ElementContents.insert(PageKey::ElementTextFontSize, m_ui.PMLinkFontSize->currentText());
}

// Judges only the parts switched on: text is required in each case, the picture address unless
// "none" is chosen, and the link's address and text only with the box ticked.
bool WHTMLElementContent::Complete() const {
    if (m_tools->PlainText().isEmpty()) return false;
    if (!m_ui.RBImageNone->isChecked() && m_ui.TFImageURL->text().size() <= 8) return false;
    if (m_ui.CBAppendLink->isChecked() && (m_ui.TFLinkAddress->text().size() <= 8 || m_ui.TFLinkedText->text().isEmpty()))
        return false;
    return true;
}

void WHTMLElementContent::UpdateSign() { RefreshSign(m_ui.BBSaveRecord, m_ui.CSignForm); }

void WHTMLElementContent::Modified() { UpdateSign(); }

WHTMLElementLayout* WHTMLElementContent::LayoutDialog() {
    return WHTMLElementLayout::Open(this, {QStringLiteral("WHTMLElementContentOptions"), WHTMLElementLayout::Variant::Full,
                                           QSize(450, 688)});
}

QStringList WHTMLElementContent::GatheredLinks() const {
    LinkGathering::ContentFields fields;
    fields.imageUrl = m_ui.TFImageURL->text();
    fields.imageLink = m_ui.TFImageLink->text();
    fields.linkAddress = m_ui.TFLinkAddress->text();
    fields.autoDetectLinks = m_ui.CBAutoDetectLinks->isChecked();
    fields.plainText = m_tools->PlainText();
    // The background image has no control in this window, so its address comes from
    // ElementContents and not from the form.
    fields.backgroundImageUrl = TextOf(ElementContents.value(PageKey::ElementBackgroundImageURL));
    return LinkGathering::ContentLinks(fields);
}
