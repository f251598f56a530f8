#include "elementwindows/WHTMLElementHyperlink.h"
#include "windowing/WindowBuild.h"

#include "contenttools/PlaceholderMenus.h"
#include "elementwindows/ElementKit.h"
#include "elementwindows/StyledTextTools.h"
#include "elementwindows/WHTMLElementLayout.h"
#include "htmleditor/PageDocument.h"
#include "htmleditor/PageKeys.h"
#include "htmleditor/PageValues.h"
#include "htmleditorwindows/WHTMLValidateLinks.h"
#include "windowing/EventBinding.h"
#include "settings/AppState.h"
#include "texts/SayProject.h"

#include <QFontDatabase>
#include <QMenu>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextEdit>

namespace {
constexpr QSize kDesignSize(750, 344);
using PageGeneration::TextOf;

// The protocol menu's captions, in the order of ProtocolTags().
QStringList ProtocolCaptions() {
    using W = WHTMLElementHyperlink;
    return {W::SayProtocolHTTP(),   W::SayProtocolHTTPS(), W::SayProtocolMailto(), W::SayProtocolFTP(),
            W::SayProtocolFTPS(),   W::SayProtocolSFTP(),  W::SayProtocolSSH(),    W::SayProtocolTelnet(),
            W::SayProtocolGopher(), W::SayProtocolCustom()};
}
}  // namespace

WHTMLElementHyperlink* WHTMLElementHyperlink::instance(WCreateHTMLMailing* editor) {
    return For<WHTMLElementHyperlink>(editor);
}

const QStringList& WHTMLElementHyperlink::ProtocolTags() {
    static const QStringList tags = {"http://", "https://", "mailto://", "ftp://",    "ftps://",
                                     "sftp://", "ssh://",   "telnet://", "gopher://", "own"};
    return tags;
}

int WHTMLElementHyperlink::ProtocolRow(const QString& stored) {
    const QStringList& tags = ProtocolTags();
    for (int row = 0; row < tags.size(); ++row)
        if (stored.startsWith(tags.at(row))) return row;
    return 0;
}

QString WHTMLElementHyperlink::InternalName(const QString& tag, const QString& address) {
    const QString excerpt = address.size() > 80 ? address.left(80) + QStringLiteral("...") : address;
    return PageDocument::KindCaption(PageDocument::Hyperlink) + QStringLiteral(": ") +
           (tag == u"own" ? QString() : tag) + excerpt;
}

QStringList WHTMLElementHyperlink::MenuEntries() {
    QStringList entries = {SayOpeningLinkTag(), SayClosingLinkTag(), PlaceholderMenus::kSeparator};
    for (const QString& entry : StyledTextTools::MenuEntries()) {
        if (entry == SayProject::ListRemovalModule()) continue;
        entries << entry;
    }
    while (!entries.isEmpty() && entries.last() == PlaceholderMenus::kSeparator) entries.removeLast();
    return entries;
}

QStringList WHTMLElementHyperlink::LinksToCheck(const QString& tag, const QString& address,
                                                const QString& backgroundImage) {
    QStringList links;
    // The address is checked as it will be linked: with its scheme.
    if (!address.isEmpty() && (tag == u"http://" || tag == u"https://")) links << tag + address;
    if (backgroundImage.size() > 8) links << backgroundImage;
    return links;
}

WHTMLElementHyperlink::WHTMLElementHyperlink(WCreateHTMLMailing* editor)
    : ElementWindowWithLinks(editor, PageDocument::Hyperlink, kDesignSize, kDesignSize,
                             &WHTMLValidateLinks::ShowMe3) {
    setObjectName(QStringLiteral("WHTMLElementHyperlink"));
    setWindowTitle(SayTitleAdd());
    WindowBuild::Build(this, Registry(), m_ui, [&] {
        KeepSaveButton(m_ui.BBSaveRecord);
        const QStringList captions = ProtocolCaptions();
        for (int row = 0; row < captions.size(); ++row) m_ui.PMProtocol->addItem(captions.at(row), ProtocolTags().at(row));
        m_ui.PMProtocol->setCurrentIndex(0);
        // Another protocol is a change of the element like any other.
        connect(m_ui.PMProtocol, &QComboBox::currentIndexChanged, this, [this] { MarkModified(); });
        ElementKit::RadioGroup(this, {m_ui.RBAlignmentDefault, m_ui.RBAlignmentCenter, m_ui.RBAlignmentRight},
                               [this] { MarkModified(); });
        connect(m_ui.TFLinkAddress, &QLineEdit::textChanged, this, [this] { MarkModified(); });
        m_tools = new StyledTextTools(Registry().Root(), StyledTextTools::Of(m_ui), [this] { MarkModified(); });
        connect(m_ui.TAElementContents, &QTextEdit::textChanged, this, &WHTMLElementHyperlink::UpdateSign);
        m_tools->SetMenu(&MenuEntries, [this](const QString& entry) { ChooseEntry(entry); });
        m_tools->ShowHints(m_ui.LStatus, staticMetaObject.className());
        const std::pair<QWidget*, QString (*)(const QString&)> hints[] = {
            {m_ui.PMProtocol, &SayInfoProtocol},
            {m_ui.BBAdjustLayout, &SayInfoAdjustLayout}};
        for (const auto& [control, hint] : hints) ElementKit::AddHoverHint(control, m_ui.LStatus, [hint] { return hint(QString()); });
    });
}

QString WHTMLElementHyperlink::Title(bool adding) const { return adding ? SayTitleAdd() : SayTitleEdit(); }

QString WHTMLElementHyperlink::SelectedProtocol() const {
    const QString tag = m_ui.PMProtocol->currentData().toString();
    return tag.isEmpty() ? ProtocolTags().first() : tag;
}

void WHTMLElementHyperlink::FillForm() {
    const QVariantMap& e = ElementContents;
    const QSignalBlocker blocker(m_ui.TAElementContents);
    // A new link text begins in 12 point Helvetica (or the system's font) in black.
    const QString family = QFontDatabase::families().contains(QStringLiteral("Helvetica"), Qt::CaseInsensitive)
                               ? QStringLiteral("Helvetica")
                               : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    m_tools->SetBaseStyle(family, 12, QColor(0, 0, 0));
    m_tools->LoadRtf(TextOf(e.value(PageKey::Text)));
    const QString alignment = TextOf(e.value(PageKey::ElementTextAlignment));
    RadioButton* selected = m_ui.RBAlignmentDefault;
    if (alignment.compare(u"center", Qt::CaseInsensitive) == 0) selected = m_ui.RBAlignmentCenter;
    else if (alignment.compare(u"right", Qt::CaseInsensitive) == 0) selected = m_ui.RBAlignmentRight;
    selected->setChecked(true);
    m_ui.PMProtocol->setCurrentIndex(ProtocolRow(TextOf(e.value(PageKey::HyperlinkProtocol))));
    m_ui.TFLinkAddress->setText(TextOf(e.value(PageKey::HyperlinkLocation)));
}

void WHTMLElementHyperlink::CollectForm() {
    const QString tag = SelectedProtocol();
    ElementContents.insert(PageKey::InternalName, InternalName(tag, m_ui.TFLinkAddress->text()));
    ElementContents.insert(PageKey::Text, m_tools->Rtf());
    ElementContents.insert(PageKey::ElementTextAlignment,
                           m_ui.RBAlignmentCenter->isChecked()  ? QStringLiteral("center")
                           : m_ui.RBAlignmentRight->isChecked() ? QStringLiteral("right")
                                                                : QStringLiteral("left"));
    ElementContents.insert(PageKey::HyperlinkProtocol, tag);
    ElementContents.insert(PageKey::HyperlinkLocation, m_ui.TFLinkAddress->text());
}

bool WHTMLElementHyperlink::Complete() const {
    return !m_ui.TFLinkAddress->text().isEmpty() && !m_tools->PlainText().isEmpty();
}

void WHTMLElementHyperlink::UpdateSign() { RefreshSign(m_ui.BBSaveRecord, m_ui.CSignForm); }

void WHTMLElementHyperlink::Modified() { UpdateSign(); }

void WHTMLElementHyperlink::ChooseEntry(const QString& entry) {
    QTextEdit* area = m_ui.TAElementContents;
    const auto replace = [area](const QString& text) {
        QTextCursor cursor = area->textCursor();
        cursor.insertText(text);
        area->setTextCursor(cursor);
    };
    if (entry == SayOpeningLinkTag()) replace(QStringLiteral("<link>"));
    else if (entry == SayClosingLinkTag()) replace(QStringLiteral("</link>"));
    else m_tools->ChooseEntry(entry);
}

QStringList WHTMLElementHyperlink::GatheredLinks() const {
    return LinksToCheck(SelectedProtocol(), m_ui.TFLinkAddress->text(),
                        TextOf(ElementContents.value(PageKey::ElementBackgroundImageURL)));
}

WHTMLElementLayout* WHTMLElementHyperlink::LayoutDialog() {
    return WHTMLElementLayout::Open(this, {QStringLiteral("WHTMLElementHyperlinkOptions"), WHTMLElementLayout::Variant::Text,
                                           QSize(450, 609), true});
}
