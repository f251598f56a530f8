#pragma once
// The list of what an import test run would take from its file: one line per entry
// found, the first 100 of them. The import's watch timer hands the text over at the
// end of the run; the window writes nothing and changes nothing. It is not modal; the
// user may select and copy from the list. While it stays open, the next test run's
// list replaces the text of the same window. Escape closes it as its close box does.
#include "dialogs/ImportTestRunResultsControls.h"
#include "platform/Localized.h"

#include <QWidget>

class WImportTestRunResults : public QWidget {
    Q_OBJECT
public:
    // The open results window, or a new one.
    static WImportTestRunResults* instance();
    WImportTestRunResults();

    ONDR_SAY_MEMBER(WImportTestRunResults, SayTitle, "Data Exchange")

    const ImportTestRunResultsControls& ui() const { return m_ui; }

    // Replaces the list with results and shows the window in front, not modally.
    bool ShowMe(const QString& results);

    void Event_Open();

public Q_SLOTS:
    void BBAction1_Action(BevelButton* control);

private:
    QWidget* m_form;
    ControlRegistry m_controls;
    ImportTestRunResultsControls m_ui;
};
