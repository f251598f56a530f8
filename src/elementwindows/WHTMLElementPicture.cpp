#include "elementwindows/WHTMLElementPicture.h"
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

namespace {
constexpr QSize kDesignSize(750, 302);
using PageGeneration::TextOf;
}  // namespace

WHTMLElementPicture* WHTMLElementPicture::instance(WCreateHTMLMailing* editor) {
    return For<WHTMLElementPicture>(editor);
}

WHTMLElementPicture::WHTMLElementPicture(WCreateHTMLMailing* editor)
    : ElementWindowWithLinks(editor, PageDocument::Picture, kDesignSize, kDesignSize,
                             &WHTMLValidateLinks::ShowMe2) {
    setObjectName(QStringLiteral("WHTMLElementPicture"));
    // Only the width follows the user; the height stays that of the form.
    SetFormLimits(kDesignSize, QSize(32000, kDesignSize.height()));
    setWindowTitle(SayTitleAdd());
    WindowBuild::Build(this, Registry(), m_ui, [&] {
        KeepSaveButton(m_ui.BBSaveRecord);
        const auto changed = [this] { MarkModified(); };
        ElementKit::RadioGroup(this, {m_ui.RBImageAlignmentDefault, m_ui.RBImageAlignmentcenter, m_ui.RBImageAlignmentRight},
                               [this] { MarkModified(); });
        m_fields.Make(m_ui, kImageFieldRows<HTMLElementPictureControls>, SayAuto(), changed);
        m_borderColour.Attach(m_ui.BBImageBorderColour, m_ui.CImageBorderColourPreview, changed);
        for (TextField* field : {m_ui.TFImageURL, m_ui.TFImageLink, m_ui.TFImageAlternativeText})
            connect(field, &QLineEdit::textChanged, this, changed);
        AlternativeTextMenu::Attach(m_ui.TFImageAlternativeText, nullptr);
        ElementKit::AddHoverHint(m_ui.TFImageAlternativeText, m_ui.LStatus, [] { return SayInfoTextEditField(); });
        ElementKit::AddHoverHint(m_ui.BBAdjustLayout, m_ui.LStatus, [] { return SayInfoAdjustLayout(); });
    });
}

QString WHTMLElementPicture::Title(bool adding) const { return adding ? SayTitleAdd() : SayTitleEdit(); }

void WHTMLElementPicture::FillForm() {
    ElementDefaults::Complete(ElementContents, PageDocument::Picture);
    const QVariantMap& e = ElementContents;
    const auto text = [&](PageKey::Key key) { return TextOf(e.value(key)); };
    m_ui.TFImageURL->setText(text(PageKey::ImageURL));
    m_fields.Fill(e);
    m_borderColour.SetColour(ElementKit::ColourFromText(text(PageKey::ImageBorderColour)));
    m_ui.TFImageLink->setText(text(PageKey::ImageLink));
    m_ui.TFImageAlternativeText->setText(text(PageKey::ImageAlternativeText));
    // A word other than the three selects the default position, which saves "left".
    const QString alignment = text(PageKey::ImageAlignment);
    RadioButton* selected = m_ui.RBImageAlignmentDefault;
    if (alignment.compare(u"center", Qt::CaseInsensitive) == 0) selected = m_ui.RBImageAlignmentcenter;
    else if (alignment.compare(u"right", Qt::CaseInsensitive) == 0) selected = m_ui.RBImageAlignmentRight;
    selected->setChecked(true);
}

QString WHTMLElementPicture::InternalName(const QString& address) {
    return PageDocument::KindCaption(PageDocument::Picture) + QStringLiteral(": ") +
           PageDocument::LabelExcerpt(address, false);
}

void WHTMLElementPicture::CollectForm() {
    ElementContents.insert(PageKey::InternalName, InternalName(m_ui.TFImageURL->text()));
    ElementContents.insert(PageKey::ImageAlignment, m_ui.RBImageAlignmentcenter->isChecked() ? QStringLiteral("center")
                                                             : m_ui.RBImageAlignmentRight->isChecked() ? QStringLiteral("right")
                                                                                                       : QStringLiteral("left"));
    ElementContents.insert(PageKey::ImageURL, m_ui.TFImageURL->text());
    m_fields.Collect(ElementContents);
    ElementContents.insert(PageKey::ImageBorderColour, ElementKit::ColourText(m_borderColour.Colour()));
    ElementContents.insert(PageKey::ImageLink, m_ui.TFImageLink->text());
    ElementContents.insert(PageKey::ImageAlternativeText, m_ui.TFImageAlternativeText->text());
}

bool WHTMLElementPicture::Complete() const { return m_ui.TFImageURL->text().size() > 8; }

void WHTMLElementPicture::UpdateSign() { RefreshSign(m_ui.BBSaveRecord, m_ui.CSignForm); }

void WHTMLElementPicture::Modified() { UpdateSign(); }

WHTMLElementLayout* WHTMLElementPicture::LayoutDialog() {
    return WHTMLElementLayout::Open(this, {QStringLiteral("WHTMLElementPictureOptions"), WHTMLElementLayout::Variant::Block,
                                           QSize(450, 543)});
}

QStringList WHTMLElementPicture::GatheredLinks() const {
    LinkGathering::PictureFields fields;
    fields.imageUrl = m_ui.TFImageURL->text();
    fields.imageLink = m_ui.TFImageLink->text();
    fields.backgroundImageUrl = TextOf(ElementContents.value(PageKey::ElementBackgroundImageURL));
    return LinkGathering::PictureLinks(fields);
}
