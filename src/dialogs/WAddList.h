#pragma once
// The Add Mailing List window: the user types a new list's label and description and
// sets whether it is internal and its three self-service options, and stores it. One
// window at a time; asking for it again brings the open one, with its input, to the front.
//
//   WAddList::instance()->ShowWindow();
//
// The window lies below the pages, so what it hands to the main window comes through a
// hook that the main window installs: the stored list for the lists page, the pages that
// show lists and the mailings page's target-list menu.
#include "dialogs/AddListControls.h"
#include "platform/Localized.h"
#include "database/AsideCommit.h"
#include "windowing/ControlTable.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class WAddList : public QWidget {
    Q_OBJECT
public:
    // A list was stored under label with its description.
    using ListAdder = std::function<void(const QString& label, const QString& description)>;
    static void SetListAdder(ListAdder adder);

    // The open window, or a new one (built, not shown).
    static WAddList* instance();
    // The open window, or null.
    static WAddList* IfOpen();

    ONDR_SAY_MEMBER(WAddList, SayTitle, "Ondrelo | Add List")
    ONDR_SAY_MEMBER(WAddList, SayStatusExistingRecord, "There already exists a mailing list using the same label.")

    // Set once the new list is stored; the close question is then never asked.
    bool FlagRecordSaved = false;
    // Set by every edit of the form.
    bool FlagUnsavedModifications = false;

    // Shows the window in front, not modally.
    void ShowWindow();

    const AddListControls& ui() const { return m_ui; }

public Q_SLOTS:
    void TFRecordLabel_TextChange(TextField* control);
    void STRecordLabel_MouseExit(Label* control);
    void STRecordLabel_MouseEnter(Label* control);
    void CBInternalList_Action(CheckBox* control);
    void BBAddRecord_Action(BevelButton* control);
    void BBCancel_Action(BevelButton* control);
    void CSignForm_Paint(Canvas* control, QPainter& g);
    void STRecordShortDescription_MouseExit(Label* control);
    void STRecordShortDescription_MouseEnter(Label* control);
    void CBOptionsSendGoodbye_Action(CheckBox* control);
    void CBOptionsSendWelcome_Action(CheckBox* control);
    void TAListDescription_TextChange(MyTextArea* control);
    void CBOptionsRequireOptOut_Action(CheckBox* control);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    WAddList();
    void Changed();
    void FollowSign();
    void ShowStatus(const QString& text, const QColor& colour);
    void Refuse(const QString& text);
    // Stores the list once nothing holds the way to its file.
    void Add();
    // The list could not be stored: logged with why, and the save may be tried again.
    void Failed(const QString& error);
    // The end of the list's commit (AsideCommit::StartUnit): the page shows the list and the window closes.
    void Added(const QString& label, const QString& description, bool committed, const QString& failure);

    QWidget* m_form;
    ControlRegistry m_controls;
    AddListControls m_ui;
    QPointer<QObject> m_awaited;     // the add's wait for the way to the lists' file
    QPointer<AsideCommit> m_commit;  // the list's commit while it is under way
    bool m_closeWhenTold = false;  // a close waits for the commit's end
};
