#pragma once
// The dialog of the mailing lists page that asks for the target list of a merge. It
// offers every list but the source (compared exactly), in byte order of the labels,
// none chosen; Proceed is enabled once a row is chosen. It changes nothing.
//
//   if (const auto target = WMergeList::AskTarget(mainWindow, source)) merge source into *target
//
// AskTarget returns no value when the user cancelled (Cancel, Escape, the window closed);
// otherwise the chosen label, exactly as stored.
#include "dialogs/MergeListControls.h"
#include "dialogs/QuestionSheet.h"
#include "platform/Localized.h"

#include <optional>

class WMergeList : public QuestionSheet {
    Q_OBJECT
public:
    // The open dialog, or a new one.
    static WMergeList* instance();
    static std::optional<QString> AskTarget(QWidget* parent, const QString& source);

    ONDR_SAY_MEMBER(WMergeList, SayHeadline, "Select the target mailing list...")
    ONDR_SAY_MEMBER(WMergeList, SaySTReplacementList, "Target mailing list")

    // Shows the dialog as a sheet within parent's window, offering every list but source
    // (empty: every list); waits and returns the chosen label, or "*2" when cancelled.
    QVariant ShowMe(QWidget* parent, const QString& source);

    const MergeListControls& ui() const { return m_ui; }

public Q_SLOTS:
    void BBAction1_Action(BevelButton* control);
    void BBAction2_Action(BevelButton* control);
    void PMTargetList_Open(PopupMenu* control);
    void PMTargetList_Change(PopupMenu* control);

private:
    WMergeList();

    MergeListControls m_ui;
    QString m_source;
};
