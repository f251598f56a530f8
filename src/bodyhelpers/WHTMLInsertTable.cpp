/*
 * Runs the insert-table dialog, whose five number fields start as a table of one row and one
 * column with no border, spacing or padding. ShowModalWithin runs the dialog and reads the fields
 * through Fields(), while BBInsert_Action joins the same values into the answer. Rows and columns
 * share the limit kMaxRepeats, which is set on their fields and checked again on Insert.
 */
#include "bodyhelpers/WHTMLInsertTable.h"
#include "windowing/WindowBuild.h"

#include "bodyhelpers/NumericField.h"
#include "widgets/SingleWindow.h"

#include <QPointer>

namespace {
constexpr QSize kDesignSize(554, 194);
}  // namespace

WHTMLInsertTable* WHTMLInsertTable::instance() {
    // A dialog that has closed is on its way out: the next use gets a new one.
    return SingleWindow<WHTMLInsertTable>::Get(&WHTMLInsertTable::IsClosed, [] { return new WHTMLInsertTable(); });
}

WHTMLInsertTable::WHTMLInsertTable() : InsertDialog(kDesignSize, QStringLiteral("WHTMLInsertTable"), SayTitle()) {
    WindowBuild::Build(this, Registry(), m_ui, [&] {
        const QString one = QStringLiteral("1");
        const QString zero = QStringLiteral("0");
        const double most = HtmlSnippets::kMaxRepeats;
        m_ui.TFRows->setText(one);
        m_ui.TFColumns->setText(one);
        m_ui.TFBorder->setText(zero);
        m_ui.TFCellSpacing->setText(zero);
        m_ui.TFCellPadding->setText(zero);
        new NumericField(m_ui.TFRows, m_ui.BBRowsPlus, m_ui.BBRowsMinus, {1.0, true, one, most});
        new NumericField(m_ui.TFColumns, m_ui.BBColumnsPlus, m_ui.BBColumnsMinus, {1.0, true, one, most});
        // Border, spacing and padding get no upper limit here and are left out of the check in
        // BBInsert_Action.
        new NumericField(m_ui.TFBorder, m_ui.BBBorderPlus, m_ui.BBBorderMinus, {1.0, false, zero});
        new NumericField(m_ui.TFCellSpacing, m_ui.BBCellSpacingPlus, m_ui.BBCellSpacingMinus, {1.0, false, zero});
        new NumericField(m_ui.TFCellPadding, m_ui.BBCellPaddingPlus, m_ui.BBCellPaddingMinus, {1.0, false, zero});
    });
}

std::optional<HtmlSnippets::TableFields> WHTMLInsertTable::ShowModalWithin(QWidget* parent) {
    if (!Run(parent)) return std::nullopt;
    return Fields();  // still here: the dialog is deleted once the event loop runs again
}

HtmlSnippets::TableFields WHTMLInsertTable::Fields() const {
    return {m_ui.TFRows->text(), m_ui.TFColumns->text(), m_ui.TFBorder->text(), m_ui.TFCellSpacing->text(),
            m_ui.TFCellPadding->text()};
}

void WHTMLInsertTable::BBInsert_Action(BevelButton*) {
    // Both counts go into one call, so one message covers them. If a number had to be lowered,
    // nothing is inserted yet and the dialog stays open with the new number.
    if (CountsHeldToMost({m_ui.TFRows, m_ui.TFColumns}, SayMostHeadline(),
                         SayMostMessage().arg(HtmlSnippets::kMaxRepeats).arg(m_ui.BBInsert->text())))
        return;
    const HtmlSnippets::TableFields f = Fields();
    // The order of the parts is fixed by position: an untouched dialog gives "1|1|0|0|0".
    Insert(QStringList{f.rows, f.columns, f.border, f.cellSpacing, f.cellPadding}.join(u'|'));
}

void WHTMLInsertTable::BBCancel_Action(BevelButton*) { Cancel(); }
