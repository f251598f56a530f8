#include "elementwindows/WHTMLElementSpace.h"
#include "windowing/WindowBuild.h"

#include "elementwindows/ElementKit.h"
#include "elementwindows/NumberField.h"
#include "htmleditor/PageDocument.h"
#include "htmleditor/PageKeys.h"
#include "htmleditor/PageValues.h"

#include <QEvent>

namespace {
constexpr QSize kDesignSize(750, 144);
}

WHTMLElementSpace* WHTMLElementSpace::instance(WCreateHTMLMailing* editor) { return For<WHTMLElementSpace>(editor); }

QString WHTMLElementSpace::InternalName(const QString& height) {
    return PageDocument::KindCaption(PageDocument::Space) + QStringLiteral(": ") + height + QLatin1Char(' ') +
           (height == u"1" ? SayPixel() : SayPixels());
}

WHTMLElementSpace::WHTMLElementSpace(WCreateHTMLMailing* editor)
    : ElementWindow(editor, PageDocument::Space, kDesignSize, kDesignSize) {
    setObjectName(QStringLiteral("WHTMLElementSpace"));
    setWindowTitle(SayTitleAdd());
    // Only the width grows.
    SetFormLimits(kDesignSize, QSize(32000, kDesignSize.height()));
    WindowBuild::Build(this, Registry(), m_ui, [&] {
        KeepSaveButton(m_ui.BBSaveRecord);
        m_ui.TFSpaceHeight->setText(QStringLiteral("10"));
        m_height = new NumberField(m_ui.TFSpaceHeight, m_ui.BBImageHeightPlus, m_ui.BBImageHeightMinus, NumberRules::Space(),
                                   [this] { MarkModified(); });
        // A click on a button counts even where the rule leaves the value (minus at 1).
        for (BevelButton* button : {m_ui.BBImageHeightPlus, m_ui.BBImageHeightMinus})
            connect(button, &QPushButton::clicked, this, [this] { MarkModified(); });
        m_ui.TFSpaceHeight->installEventFilter(this);
    });
}

// A height of 0 (typed zeros) becomes 1 when the key is released; an emptied field is
// refilled by its rule at once.
bool WHTMLElementSpace::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui.TFSpaceHeight && event->type() == QEvent::KeyRelease) {
        const QString text = m_ui.TFSpaceHeight->text();
        if (text.isEmpty() || NumberRule::Number(text) <= 0) {
            m_height->SetValue(QStringLiteral("1"));
            MarkModified();
        }
    }
    return ElementWindow::eventFilter(watched, event);
}

QString WHTMLElementSpace::Title(bool adding) const { return adding ? SayTitleAdd() : SayTitleEdit(); }

void WHTMLElementSpace::FillForm() {
    m_height->SetValue(PageGeneration::TextOf(ElementContents.value(PageKey::ElementHeight)));
}

void WHTMLElementSpace::CollectForm() {
    const QString height = m_ui.TFSpaceHeight->text();
    ElementContents.insert(PageKey::InternalName, InternalName(height));
    ElementContents.insert(PageKey::ElementHeight, height);
}

bool WHTMLElementSpace::Complete() const { return !m_ui.TFSpaceHeight->text().isEmpty(); }

void WHTMLElementSpace::UpdateSign() { RefreshSign(m_ui.BBSaveRecord, m_ui.CSignForm); }

void WHTMLElementSpace::Modified() { UpdateSign(); }
