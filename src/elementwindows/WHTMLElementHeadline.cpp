#include "elementwindows/WHTMLElementHeadline.h"

#include "elementwindows/ElementKit.h"
#include "elementwindows/StyledTextTools.h"
#include "elementwindows/WHTMLElementLayout.h"
#include "htmleditor/PageDocument.h"
#include "htmleditor/PageValues.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QSignalBlocker>
#include <QTextEdit>

namespace {
constexpr QSize kDesignSize(750, 241);
}

WHTMLElementHeadline* WHTMLElementHeadline::instance(WCreateHTMLMailing* editor) {
    return For<WHTMLElementHeadline>(editor);
}

WHTMLElementHeadline::WHTMLElementHeadline(WCreateHTMLMailing* editor)
    : ElementWindowWithLayout(editor, PageDocument::Headline, kDesignSize, kDesignSize) {
    setObjectName(QStringLiteral("WHTMLElementHeadline"));
    setWindowTitle(SayTitleAdd());
    ControlTable::Apply(Registry(), HTMLElementHeadlineControls::Table());
    ControlTable::ApplyFocusOrder(this);
    m_ui.Resolve(Registry());
    auto* alignments = new QButtonGroup(this);
    for (RadioButton* button : {m_ui.RBAlignmentDefault, m_ui.RBAlignmentCenter, m_ui.RBAlignmentRight})
        alignments->addButton(button);
    m_ui.RBAlignmentDefault->setChecked(true);
    connect(alignments, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool checked) {
        if (checked) MarkModified();
    });
    m_tools = new StyledTextTools(Registry(), [this] { MarkModified(); });
    // Paste (menu or shortcut) and cut redraw the sign like typing does.
    connect(m_ui.TAElementContents, &QTextEdit::textChanged, this, &WHTMLElementHeadline::UpdateSign);
    const std::pair<QWidget*, QString (*)(const QString&)> hints[] = {
        {m_ui.BBToggleBold, &SayInfoTextStyleBold},         {m_ui.BBToggleItalic, &SayInfoTextStyleItalic},
        {m_ui.BBToggleUnderline, &SayInfoTextStyleUnderline}, {m_ui.BBToggleNormal, &SayInfoTextStyleNormal},
        {m_ui.BBInsertTextTab, &SayInfoInsertTab},          {m_ui.BBTextColour, &SayInfoTextColour},
        {m_ui.BBTextColourReset, &SayInfoTextColourReset},  {m_ui.PMFont, &SayInfoFontOptions},
        {m_ui.PMFontSize, &SayInfoFontOptions},             {m_ui.TAElementContents, &SayInfoTextEditField},
        {m_ui.BBAdjustLayout, &SayInfoAdjustLayout}};
    for (const auto& [control, hint] : hints) ElementKit::AddHoverHint(control, m_ui.LStatus, [hint] { return hint(QString()); });
    BindHandlers();
}

QString WHTMLElementHeadline::Title(bool adding) const { return adding ? SayTitleAdd() : SayTitleEdit(); }

void WHTMLElementHeadline::FillForm() {
    const QSignalBlocker blocker(m_ui.TAElementContents);
    // A new headline begins in 16 point Helvetica (or the system's font) in black.
    const QString family = QFontDatabase::families().contains(QStringLiteral("Helvetica"), Qt::CaseInsensitive)
                               ? QStringLiteral("Helvetica")
                               : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    m_tools->SetBaseStyle(family, 16, QColor(0, 0, 0));
    m_tools->LoadRtf(PageGeneration::TextOf(ElementContents.value(QStringLiteral("Text"))));
    const QString alignment = PageGeneration::TextOf(ElementContents.value(QStringLiteral("HeadlineAlignment")));
    RadioButton* selected = m_ui.RBAlignmentDefault;
    if (alignment.compare(u"center", Qt::CaseInsensitive) == 0) selected = m_ui.RBAlignmentCenter;
    else if (alignment.compare(u"right", Qt::CaseInsensitive) == 0) selected = m_ui.RBAlignmentRight;
    selected->setChecked(true);
}

QString WHTMLElementHeadline::InternalName(const QString& plainText) {
    return PageDocument::KindCaption(PageDocument::Headline) + QStringLiteral(": ") +
           PageDocument::LabelExcerpt(plainText, true);
}

void WHTMLElementHeadline::CollectForm() {
    ElementContents.insert(QStringLiteral("InternalName"), InternalName(m_tools->PlainText()));
    ElementContents.insert(QStringLiteral("Text"), m_tools->Rtf());
    ElementContents.insert(QStringLiteral("HeadlineAlignment"), m_ui.RBAlignmentCenter->isChecked()  ? QStringLiteral("center")
                                                               : m_ui.RBAlignmentRight->isChecked() ? QStringLiteral("right")
                                                                                                    : QStringLiteral("left"));
}

void WHTMLElementHeadline::Modified() { UpdateSign(); }

bool WHTMLElementHeadline::Complete() const { return !m_tools->PlainText().isEmpty(); }

void WHTMLElementHeadline::UpdateSign() { RefreshSign(m_ui.BBSaveRecord, m_ui.CSignForm); }

WHTMLElementLayout* WHTMLElementHeadline::LayoutDialog() {
    return WHTMLElementLayout::ForHeadline(this);
}
