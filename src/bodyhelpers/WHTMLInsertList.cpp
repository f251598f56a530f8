/*
 * Runs the list dialog: the constructor sets up the list kind and an item count of 1, and
 * ShowModalWithin returns both once the dialog was left through Insert. kMaxRepeats limits the
 * number field and is checked again on Insert.
 */
#include "bodyhelpers/WHTMLInsertList.h"
#include "windowing/WindowBuild.h"

#include "bodyhelpers/NumericField.h"
#include "contenttools/HtmlSnippets.h"
#include "widgets/SingleWindow.h"

#include <QPointer>

namespace {
constexpr QSize kDesignSize(554, 128);
}  // namespace

WHTMLInsertList* WHTMLInsertList::instance() {
    // A dialog that has closed is on its way out: the next use gets a new one.
    return SingleWindow<WHTMLInsertList>::Get(&WHTMLInsertList::IsClosed, [] { return new WHTMLInsertList(); });
}

WHTMLInsertList::WHTMLInsertList() : InsertDialog(kDesignSize, QStringLiteral("WHTMLInsertList"), SayTitle()) {
    WindowBuild::Build(this, Registry(), m_ui, [&] {
        // The order matters: index 0 means unordered, both in Fields() and in the answer.
        m_ui.PMEntries->addItems({SayPMEntries1(), SayPMEntries2()});
        m_ui.PMEntries->setCurrentIndex(0);
        m_ui.TFItems->setText(QStringLiteral("1"));
        new NumericField(m_ui.TFItems, m_ui.BBEntriesPlus, m_ui.BBEntriesMinus,
                         {1.0, true, QStringLiteral("1"), double(HtmlSnippets::kMaxRepeats)});
    });
}

std::optional<ListFields> WHTMLInsertList::ShowModalWithin(QWidget* parent) {
    if (!Run(parent)) return std::nullopt;
    return Fields();  // still here: the dialog is deleted once the event loop runs again
}

ListFields WHTMLInsertList::Fields() const { return {m_ui.PMEntries->currentIndex() != 0, m_ui.TFItems->text()}; }

void WHTMLInsertList::BBInsert_Action(BevelButton*) {
    // A number can be typed past the limit. The dialog then stays open with the lowered number, so
    // the user can accept or change it.
    if (CountsHeldToMost({m_ui.TFItems}, SayMostHeadline(),
                         SayMostMessage().arg(HtmlSnippets::kMaxRepeats).arg(m_ui.BBInsert->text())))
        return;
    // An ordered list of five items gives "1|5".
    Insert(QString::number(m_ui.PMEntries->currentIndex()) + u'|' + m_ui.TFItems->text());
}

void WHTMLInsertList::BBCancel_Action(BevelButton*) { Cancel(); }
