#include "elementwindows/WHTMLElementSource.h"
#include "windowing/WindowBuild.h"

#include "elementwindows/ElementKit.h"
#include "htmleditor/PageDocument.h"
#include "htmleditor/PageKeys.h"
#include "htmleditor/PageValues.h"

#include <QSignalBlocker>
#include <QTextDocument>
#include <QTextEdit>

namespace {
constexpr QSize kDesignSize(750, 410);
}

WHTMLElementSource* WHTMLElementSource::instance(WCreateHTMLMailing* editor) { return For<WHTMLElementSource>(editor); }

QString WHTMLElementSource::InternalName(const QString& code) {
    return PageDocument::KindCaption(PageDocument::Source) + QStringLiteral(": ") + PageDocument::LabelExcerpt(code, true);
}

WHTMLElementSource::WHTMLElementSource(WCreateHTMLMailing* editor)
    : ElementWindow(editor, PageDocument::Source, kDesignSize, kDesignSize) {
    setObjectName(QStringLiteral("WHTMLElementSource"));
    setWindowTitle(SayTitleAdd());
    WindowBuild::Build(this, Registry(), m_ui, [&] {
        KeepSaveButton(m_ui.BBSaveRecord);
        QTextEdit* area = m_ui.TAElementContents;
        area->setAcceptRichText(false);
        area->setTabChangesFocus(false);
        QFont courier(QStringLiteral("Courier"));
        courier.setStyleHint(QFont::Monospace);
        area->document()->setDefaultFont(courier);
        // Every change of the code counts: typing, paste, cut, drop.
        connect(area->document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
            if (removed != 0 || added != 0) MarkModified();
        });
        connect(area, &QTextEdit::textChanged, this, &WHTMLElementSource::UpdateSign);
        ElementKit::AddHoverHint(area, m_ui.LStatus, [] { return SayInfoTextEditField(); });
    });
}

QString WHTMLElementSource::Title(bool adding) const { return adding ? SayTitleAdd() : SayTitleEdit(); }

QString WHTMLElementSource::Code() const {
    // The raw text keeps non-breaking spaces; only the document's own block and line
    // separators go back to line ends.
    QString code = m_ui.TAElementContents->document()->toRawText();
    code.replace(QChar::ParagraphSeparator, u'\n');
    code.replace(QChar::LineSeparator, u'\n');
    return code;
}

void WHTMLElementSource::FillForm() {
    const QSignalBlocker blocker(m_ui.TAElementContents->document());
    m_ui.TAElementContents->setPlainText(PageGeneration::TextOf(ElementContents.value(PageKey::Text)));
}

void WHTMLElementSource::CollectForm() {
    const QString code = Code();
    ElementContents.insert(PageKey::InternalName, InternalName(code));
    ElementContents.insert(PageKey::Text, code);
}

bool WHTMLElementSource::Complete() const { return !m_ui.TAElementContents->document()->isEmpty(); }

void WHTMLElementSource::UpdateSign() { RefreshSign(m_ui.BBSaveRecord, m_ui.CSignForm); }

void WHTMLElementSource::Modified() { UpdateSign(); }
