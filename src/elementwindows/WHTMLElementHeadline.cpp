#include "elementwindows/WHTMLElementHeadline.h"
#include "windowing/WindowBuild.h"

#include "elementwindows/ElementKit.h"
#include "elementwindows/StyledTextTools.h"
#include "elementwindows/WHTMLElementLayout.h"
#include "htmleditor/PageDocument.h"
#include "htmleditor/PageKeys.h"
#include "htmleditor/PageValues.h"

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
    WindowBuild::Build(this, Registry(), m_ui, [&] {
        KeepSaveButton(m_ui.BBSaveRecord);
        ElementKit::RadioGroup(this, {m_ui.RBAlignmentDefault, m_ui.RBAlignmentCenter, m_ui.RBAlignmentRight},
                               [this] { MarkModified(); });
        m_tools = new StyledTextTools(Registry().Root(), StyledTextTools::Of(m_ui), [this] { MarkModified(); });
        // Paste (menu or shortcut) and cut redraw the sign like typing does.
        connect(m_ui.TAElementContents, &QTextEdit::textChanged, this, &WHTMLElementHeadline::UpdateSign);
        m_tools->ShowHints(m_ui.LStatus, staticMetaObject.className());
        ElementKit::AddHoverHint(m_ui.BBAdjustLayout, m_ui.LStatus, [] { return SayInfoAdjustLayout(); });
    });
}

QString WHTMLElementHeadline::Title(bool adding) const { return adding ? SayTitleAdd() : SayTitleEdit(); }

void WHTMLElementHeadline::FillForm() {
    const QSignalBlocker blocker(m_ui.TAElementContents);
    // A new headline begins in 16 point Helvetica (or the system's font) in black.
    const QString family = QFontDatabase::families().contains(QStringLiteral("Helvetica"), Qt::CaseInsensitive)
                               ? QStringLiteral("Helvetica")
                               : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    m_tools->SetBaseStyle(family, 16, QColor(0, 0, 0));
    m_tools->LoadRtf(PageGeneration::TextOf(ElementContents.value(PageKey::Text)));
    const QString alignment = PageGeneration::TextOf(ElementContents.value(PageKey::HeadlineAlignment));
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
    ElementContents.insert(PageKey::InternalName, InternalName(m_tools->PlainText()));
    ElementContents.insert(PageKey::Text, m_tools->Rtf());
    ElementContents.insert(PageKey::HeadlineAlignment, m_ui.RBAlignmentCenter->isChecked()  ? QStringLiteral("center")
                                                               : m_ui.RBAlignmentRight->isChecked() ? QStringLiteral("right")
                                                                                                    : QStringLiteral("left"));
}

void WHTMLElementHeadline::Modified() { UpdateSign(); }

bool WHTMLElementHeadline::Complete() const { return !m_tools->PlainText().isEmpty(); }

void WHTMLElementHeadline::UpdateSign() { RefreshSign(m_ui.BBSaveRecord, m_ui.CSignForm); }

WHTMLElementLayout* WHTMLElementHeadline::LayoutDialog() {
    return WHTMLElementLayout::ForHeadline(this);
}
