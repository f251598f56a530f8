#pragma once
// The list of what an import test run would take from its file: one line per entry
// found, the first 100 of them. The import's watch timer hands the text over at the
// end of the run; the window writes nothing and changes nothing. It is not modal; the
// user may select and copy from the list. While it stays open, the next test run's
// list replaces the text of the same window.
#include "platform/Localized.h"
#include "platform/gui/ControlTable.h"
#include "widgets/Controls.h"
#include "widgets/MyStaticBasisTools.h"

#include <QWidget>

class WImportTestRunResults : public QWidget {
    Q_OBJECT
public:
    // The open results window, or a new one.
    static WImportTestRunResults* instance();
    WImportTestRunResults();

    ONDR_SAY_MEMBER(WImportTestRunResults, SayTitle, "Data Exchange")
    ONDR_SAY_MEMBER(WImportTestRunResults, SayHeadline, "Import test run - results...")
    ONDR_SAY_MEMBER(WImportTestRunResults, SayLNote,
                    "This list contains the first 100 found entries (see status window for details).")

    Label* STHeadline() const { return m_controls.Find<Label>(QStringLiteral("STHeadline")); }
    BevelButton* BBAction1() const { return m_controls.Find<BevelButton>(QStringLiteral("BBAction1")); }
    TextArea* TAImportResults() const { return m_controls.Find<TextArea>(QStringLiteral("TAImportResults")); }
    MyStaticBasisTools::MyLine* MyLine1() const {
        return m_controls.Find<MyStaticBasisTools::MyLine>(QStringLiteral("MyLine1"));
    }
    Label* LNote() const { return m_controls.Find<Label>(QStringLiteral("LNote")); }
    const QStringList& UnboundHandlers() const { return m_unbound; }

    // Replaces the list with results and shows the window in front, not modally.
    bool ShowMe(const QString& results);

    void Event_Open();

public Q_SLOTS:
    void BBAction1_Action(BevelButton* control);

private:
    QWidget* m_form;
    ControlRegistry m_controls;
    QStringList m_unbound;
};
