#pragma once
// The dialog of the mailing lists page that asks for the label of a new list made as a
// copy of the shown one. It checks the label while it is typed (letters A-Z, a-z and
// digits only), refuses at Proceed a label that a list already uses (ignoring letter
// case, as labels are compared on creation), and hands the label back; it stores nothing.
//
//   if (const auto label = WDuplicateList::AskLabel(mainWindow)) duplicate under *label
//
// AskLabel returns no value when the user cancelled (Cancel, Escape, the window closed);
// a returned label is never empty, holds only letters and digits and was free when the
// user pressed Proceed.
#include "dialogs/DuplicateListControls.h"
#include "dialogs/QuestionSheet.h"
#include "platform/Localized.h"

#include <optional>

class WDuplicateList : public QuestionSheet {
    Q_OBJECT
public:
    // The open dialog, or a new one.
    static WDuplicateList* instance();
    static std::optional<QString> AskLabel(QWidget* parent);

    ONDR_SAY_MEMBER(WDuplicateList, SayHeadline, "Provide a name for the duplicate mailing list...")
    ONDR_SAY_MEMBER(WDuplicateList, SaySTRecordLabel, "List label")
    ONDR_SAY_MEMBER(WDuplicateList, SayStatusExistingRecord, "There already exists a mailing list using the same label.")

    // Shows the dialog as a sheet within parent's window, waits and returns the accepted
    // label, or "*2" when cancelled.
    QVariant ShowMe(QWidget* parent);

    const DuplicateListControls& ui() const { return m_ui; }

public Q_SLOTS:
    void BBAction1_Action(BevelButton* control);
    void BBAction2_Action(BevelButton* control);
    void TFRecordLabel_TextChange(TextField* control);

private:
    WDuplicateList();
    // Shows a refusal in the result label, in red.
    void ShowRefusal(const QString& text);

    DuplicateListControls m_ui;
};
