#include "elementwindows/WHTMLElementPictureGallery.h"
#include "windowing/WindowBuild.h"

#include "elementwindows/AlternativeTextMenu.h"
#include "elementwindows/ElementDefaults.h"
#include "elementwindows/NumberField.h"
#include "elementwindows/WHTMLElementLayout.h"
#include "htmleditor/LinkGathering.h"
#include "htmleditor/PageDocument.h"
#include "htmleditor/PageKeys.h"
#include "htmleditor/PageValues.h"
#include "htmleditorwindows/WHTMLValidateLinks.h"
#include "settings/AppState.h"

#include <QSignalBlocker>
#include <QTextEdit>

namespace {
constexpr QSize kDesignSize(750, 385);
using PageGeneration::BooleanOf;
using PageGeneration::TextOf;
}  // namespace

WHTMLElementPictureGallery* WHTMLElementPictureGallery::instance(WCreateHTMLMailing* editor) {
    return For<WHTMLElementPictureGallery>(editor);
}

WHTMLElementPictureGallery::Columns WHTMLElementPictureGallery::ColumnsAt(int windowWidth) {
    const int width = int(double(windowWidth - 249) * 33.3333 / 100.0);
    return {width, {21, 21 + width + 12, 21 + 2 * (width + 12)}};
}

WHTMLElementPictureGallery::WHTMLElementPictureGallery(WCreateHTMLMailing* editor)
    : ElementWindowWithLinks(editor, PageDocument::Gallery, kDesignSize, kDesignSize,
                             &WHTMLValidateLinks::ShowMe4) {
    setObjectName(QStringLiteral("WHTMLElementPictureGallery"));
    setWindowTitle(SayTitleAdd());
    WindowBuild::Build(this, Registry(), m_ui, [&] {
        KeepSaveButton(m_ui.BBSaveRecord);
        const auto changed = [this] { MarkModified(); };
        // The picture numbers before the column labels.
        const QList<Label*> columnLabels = {m_ui.LImage1URL, m_ui.LImage2URL, m_ui.LImage3URL, m_ui.LImage1Link,
                                            m_ui.LImage2Link, m_ui.LImage3Link, m_ui.LImage1AlternativeText,
                                            m_ui.LImage2AlternativeText, m_ui.LImage3AlternativeText};
        for (int i = 0; i < columnLabels.size(); ++i)
            columnLabels[i]->setText(QStringLiteral("%1: ").arg(i % 3 + 1) + columnLabels[i]->text());
        for (TextField* field : {m_ui.TFImage1URL, m_ui.TFImage2URL, m_ui.TFImage3URL, m_ui.TFImage1Link,
                                 m_ui.TFImage2Link, m_ui.TFImage3Link})
            connect(field, &QLineEdit::textChanged, this, changed);
        for (MyTextArea* area : {m_ui.TAImage1AlternativeText, m_ui.TAImage2AlternativeText, m_ui.TAImage3AlternativeText}) {
            // Plain text in the form's font: what is typed is what the caption says.
            area->setAcceptRichText(false);
            area->setFont(font());
            connect(area, &QTextEdit::textChanged, this, changed);
            AlternativeTextMenu::Attach(area, nullptr);
            ElementKit::AddHoverHint(area, m_ui.LStatus, [] { return SayInfoTextEditField(); });
        }
        for (TextField* field : {m_ui.TFImage2URL, m_ui.TFImage3URL})
            ElementKit::AddHoverHint(field, m_ui.LStatus, [] { return SayInfoOtherImageURLs(); });
        ElementKit::AddHoverHint(m_ui.BBAdjustLayout, m_ui.LStatus, [] { return SayInfoAdjustLayout(); });
        m_border = new NumberField(m_ui.TFImageBorder, m_ui.BBImageBorderPlus, m_ui.BBImageBorderMinus,
                                   NumberRules::Border(), changed);
        m_borderColour.Attach(m_ui.BBImageBorderColour, m_ui.CImageBorderColourPreview, changed);
        m_textColour.Attach(m_ui.BBSetTextColour, m_ui.CTextColourPreview, changed);
        ElementKit::RadioGroup(this, {m_ui.RBImageDimensionsOriginalSize, m_ui.RBImageDimensionsDynamicSize},
                               [this] { MarkModified(); });
        // The caption switch is a setting of the element like any other: changing it counts.
        connect(m_ui.CBUseAltTextAsCaption, &QCheckBox::toggled, this, [this] {
            ApplyCaptionSwitch();
            MarkModified();
        });
        m_ui.PMFont->addItems(ElementKit::FontEntries());
        m_ui.PMFontSize->addItems(ElementKit::SizeEntries());
        for (PopupMenu* menu : {m_ui.PMFont, m_ui.PMFontSize}) connect(menu, &QComboBox::activated, this, changed);
        OnFormResized([this](const QSize& size) { Relayout(size.width()); });
    });
}

QString WHTMLElementPictureGallery::Title(bool adding) const { return adding ? SayTitleAdd() : SayTitleEdit(); }

void WHTMLElementPictureGallery::Relayout(int windowWidth) {
    const Columns columns = ColumnsAt(windowWidth);
    // The controls lie in the group box; the columns are counted from the window.
    const QPoint origin = m_ui.GB1->pos();
    QWidget* rows[3][6] = {
        {m_ui.LImage1URL, m_ui.TFImage1URL, m_ui.LImage1Link, m_ui.TFImage1Link, m_ui.LImage1AlternativeText,
         m_ui.TAImage1AlternativeText},
        {m_ui.LImage2URL, m_ui.TFImage2URL, m_ui.LImage2Link, m_ui.TFImage2Link, m_ui.LImage2AlternativeText,
         m_ui.TAImage2AlternativeText},
        {m_ui.LImage3URL, m_ui.TFImage3URL, m_ui.LImage3Link, m_ui.TFImage3Link, m_ui.LImage3AlternativeText,
         m_ui.TAImage3AlternativeText}};
    for (int column = 0; column < 3; ++column) {
        for (QWidget* widget : rows[column]) {
            widget->setGeometry(columns.lefts[column] - origin.x(), widget->y(), columns.width, widget->height());
        }
    }
}

void WHTMLElementPictureGallery::showEvent(QShowEvent* event) {
    ElementWindow::showEvent(event);
    Relayout(Form()->width());
}

void WHTMLElementPictureGallery::ApplyCaptionSwitch() {
    const bool on = m_ui.CBUseAltTextAsCaption->isChecked();
    for (QWidget* control : {static_cast<QWidget*>(m_ui.BBSetTextColour), static_cast<QWidget*>(m_ui.CTextColourPreview),
                             static_cast<QWidget*>(m_ui.PMFont), static_cast<QWidget*>(m_ui.PMFontSize)})
        control->setEnabled(on);
    QPalette palette = m_ui.LPixels->palette();
    const QColor colour = on ? QColor(0, 0, 0) : QColor(160, 160, 160);
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, colour);
    m_ui.LPixels->setPalette(palette);
}

void WHTMLElementPictureGallery::FillForm() {
    ElementDefaults::Complete(ElementContents, PageDocument::Gallery);
    const QVariantMap& e = ElementContents;
    const auto text = [&](PageKey::Key key) { return TextOf(e.value(key)); };
    TextField* urls[] = {m_ui.TFImage1URL, m_ui.TFImage2URL, m_ui.TFImage3URL};
    TextField* links[] = {m_ui.TFImage1Link, m_ui.TFImage2Link, m_ui.TFImage3Link};
    MyTextArea* texts[] = {m_ui.TAImage1AlternativeText, m_ui.TAImage2AlternativeText, m_ui.TAImage3AlternativeText};
    for (int k = 0; k < 3; ++k) {
        urls[k]->setText(text(PageKey::GalleryImageURL[k]));
        links[k]->setText(text(PageKey::GalleryImageLink[k]));
        texts[k]->setPlainText(text(PageKey::GalleryImageAltText[k]));
    }
    {
        const QSignalBlocker blocker(m_ui.CBUseAltTextAsCaption);
        m_ui.CBUseAltTextAsCaption->setChecked(BooleanOf(e.value(PageKey::GalleryShowCaption)));
    }
    m_border->SetValue(text(PageKey::ImageBorder));
    m_textColour.SetColour(ElementKit::ColourFromText(text(PageKey::ElementTextColour)));
    m_borderColour.SetColour(ElementKit::ColourFromText(text(PageKey::ImageBorderColour)));
    // A new gallery's captions take Helvetica when it is offered, else the first font,
    // in 12; a stored font or size the menu lacks is added and shown, never replaced.
    if (Action == u"new") {
        m_ui.PMFont->setCurrentIndex(qMax(0, m_ui.PMFont->findText(QStringLiteral("Helvetica"))));
        ElementKit::SelectOrAdd(m_ui.PMFontSize, QStringLiteral("12"));
    } else {
        const QString font = text(PageKey::ElementTextFontType);
        if (font.isEmpty()) m_ui.PMFont->setCurrentIndex(qMax(0, m_ui.PMFont->findText(QStringLiteral("Helvetica"))));
        else ElementKit::SelectOrAdd(m_ui.PMFont, font);
        const QString size = text(PageKey::ElementTextFontSize);
        ElementKit::SelectOrAdd(m_ui.PMFontSize, size.isEmpty() ? QStringLiteral("12") : size);
    }
    // A word other than the two shows the pictures' own sizes, which saves "original".
    const bool dynamic = text(PageKey::GalleryImageDimensions).compare(u"dynamic", Qt::CaseInsensitive) == 0;
    (dynamic ? m_ui.RBImageDimensionsDynamicSize : m_ui.RBImageDimensionsOriginalSize)->setChecked(true);
    ApplyCaptionSwitch();
}

QString WHTMLElementPictureGallery::InternalName(const QString& firstAddress) {
    return PageDocument::KindCaption(PageDocument::Gallery) + QStringLiteral(": ") +
           PageDocument::LabelExcerpt(firstAddress, false);
}

void WHTMLElementPictureGallery::CollectForm() {
    QVariantMap& e = ElementContents;
    e.insert(PageKey::InternalName, InternalName(m_ui.TFImage1URL->text()));
    const TextField* urls[] = {m_ui.TFImage1URL, m_ui.TFImage2URL, m_ui.TFImage3URL};
    const TextField* links[] = {m_ui.TFImage1Link, m_ui.TFImage2Link, m_ui.TFImage3Link};
    const MyTextArea* texts[] = {m_ui.TAImage1AlternativeText, m_ui.TAImage2AlternativeText, m_ui.TAImage3AlternativeText};
    for (int k = 0; k < 3; ++k) e.insert(PageKey::GalleryImageURL[k], urls[k]->text());
    for (int k = 0; k < 3; ++k) e.insert(PageKey::GalleryImageLink[k], links[k]->text());
    for (int k = 0; k < 3; ++k) e.insert(PageKey::GalleryImageAltText[k], texts[k]->toPlainText());
    e.insert(PageKey::GalleryShowCaption, m_ui.CBUseAltTextAsCaption->isChecked());
    e.insert(PageKey::ImageBorder, m_border->Value());
    e.insert(PageKey::ImageBorderColour, ElementKit::ColourText(m_borderColour.Colour()));
    e.insert(PageKey::ElementTextFontType, m_ui.PMFont->currentText());
    e.insert(PageKey::ElementTextFontSize, m_ui.PMFontSize->currentText());
    e.insert(PageKey::ElementTextColour, ElementKit::ColourText(m_textColour.Colour()));
    e.insert(PageKey::GalleryImageDimensions,
             m_ui.RBImageDimensionsDynamicSize->isChecked() ? QStringLiteral("dynamic") : QStringLiteral("original"));
}

bool WHTMLElementPictureGallery::Complete() const { return m_ui.TFImage1URL->text().size() > 8; }

void WHTMLElementPictureGallery::UpdateSign() { RefreshSign(m_ui.BBSaveRecord, m_ui.CSignForm); }

void WHTMLElementPictureGallery::Modified() { UpdateSign(); }

WHTMLElementLayout* WHTMLElementPictureGallery::LayoutDialog() {
    return WHTMLElementLayout::Open(this, {QStringLiteral("WHTMLElementPictureGalleryOptions"), WHTMLElementLayout::Variant::Block,
                                           QSize(450, 543)});
}

QStringList WHTMLElementPictureGallery::GatheredLinks() const {
    LinkGathering::GalleryFields fields;
    fields.imageUrls[0] = m_ui.TFImage1URL->text();
    fields.imageUrls[1] = m_ui.TFImage2URL->text();
    fields.imageUrls[2] = m_ui.TFImage3URL->text();
    fields.imageLinks[0] = m_ui.TFImage1Link->text();
    fields.imageLinks[1] = m_ui.TFImage2Link->text();
    fields.imageLinks[2] = m_ui.TFImage3Link->text();
    fields.backgroundImageUrl = TextOf(ElementContents.value(PageKey::ElementBackgroundImageURL));
    return LinkGathering::GalleryLinks(fields);
}
