#pragma once
// What the tests of a kept profile form do and read as the user would: a list toggled in
// the form's list choice, and the lists a stored subscription text receives.
#include "mainwindow/WMain.h"
#include "pages/RecordPages.h"
#include "values/ValueForms.h"

#include <QTest>

namespace ProfileFormSteps {

// A click with Ctrl on the list's row of the form's list choice, as the user toggles one list.
inline void ToggleList(const WMainControls& ui, const QString& label) {
    Listbox* lists = ui.Tab3LBRecordLists;
    for (int row = 0; row < lists->rowCount(); ++row)
        if (RecordPages::CellText(lists, row, 0) == label) {
            const QRect cell = lists->visualRect(lists->model()->index(row, 0));
            QTest::mouseClick(lists->viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no row for ") + label));
}

// The labels of the entries in state OK, sorted.
inline QStringList OkLabels(const QString& subscriptions) {
    QStringList labels;
    for (const ValueForms::SubscriptionEntry& entry : ValueForms::ParseSubscriptions(subscriptions))
        if (entry.state == QLatin1String(ValueForms::kStateOk)) labels << entry.label;
    labels.sort();
    return labels;
}

}  // namespace ProfileFormSteps
