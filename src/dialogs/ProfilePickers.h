#pragma once
// The three pickers of the user profiles page's task menu: each asks one question - the
// subscriptions, the language or the status for all marked profiles - as a sheet of the
// main window, and hands the answer back; the page applies it. A picker reads one
// table at most and writes nothing. Every opening is a fresh window.
//
//   if (const auto lists = WEditUserProfilesLists::Ask(mainWindow)) ...    // labels, maybe none
//   if (const auto label = WEditUserProfilesLanguage::Ask(mainWindow)) ... // a language label
//   if (const auto status = WEditUserProfilesStatus::Ask(mainWindow)) ...  // 0 OK, 1 DISABLED, 2 BLOCKED
//
// Each returns no value when the user cancelled (Cancel, Escape, the window closed).
// ShowMe gives the answer in its raw form: "*2" for Cancel (for the lists picker the
// one-element array ["*2"]).
#include "dialogs/EditUserProfilesLanguageControls.h"
#include "dialogs/EditUserProfilesListsControls.h"
#include "dialogs/EditUserProfilesStatusControls.h"
#include "dialogs/QuestionSheet.h"
#include "platform/Localized.h"

#include <QVariantList>
#include <optional>

class WEditUserProfilesLists : public QuestionSheet {
    Q_OBJECT
public:
    // The open picker, or a new one.
    static WEditUserProfilesLists* instance();
    // Asks; the chosen list labels in row order (empty when none was chosen), or no
    // value when cancelled.
    static std::optional<QStringList> Ask(QWidget* parent);

    ONDR_SAY_MEMBER(WEditUserProfilesLists, SayHeadline, "Select the subscriptions used for all marked profiles...")
    ONDR_SAY_MEMBER(WEditUserProfilesLists, SaySTSubscribedLists, "Subscribed lists")

    // Offers the label of every list, none chosen, shows the sheet within parent's
    // window, waits and returns the answer: the chosen labels in row order as texts
    // (an empty array when none was chosen), or ["*2"] when cancelled. When the lists
    // cannot be read, only Cancel is offered.
    QVariantList ShowMe(QWidget* parent);

    const EditUserProfilesListsControls& ui() const { return m_ui; }

public Q_SLOTS:
    void BBAction1_Action(BevelButton* control);
    void BBAction2_Action(BevelButton* control);

protected:
    QVariant CancelAnswer() const override { return QVariantList{QStringLiteral("*2")}; }

private:
    WEditUserProfilesLists();
    EditUserProfilesListsControls m_ui;
};

class WEditUserProfilesLanguage : public QuestionSheet {
    Q_OBJECT
public:
    static WEditUserProfilesLanguage* instance();
    // Asks; the chosen language label, or no value when cancelled.
    static std::optional<QString> Ask(QWidget* parent);

    ONDR_SAY_MEMBER(WEditUserProfilesLanguage, SayHeadline, "Select the new language used for all marked profiles...")
    ONDR_SAY_MEMBER(WEditUserProfilesLanguage, SaySTReplacementLanguage, "New language")

    // Offers the label of every language, the first chosen, shows the sheet and returns
    // the chosen label, or "*2" when cancelled. With no language at all only Cancel is
    // offered, so the answer is "*2".
    QVariant ShowMe(QWidget* parent);

    const EditUserProfilesLanguageControls& ui() const { return m_ui; }

public Q_SLOTS:
    void BBAction1_Action(BevelButton* control);
    void BBAction2_Action(BevelButton* control);

private:
    WEditUserProfilesLanguage();
    EditUserProfilesLanguageControls m_ui;
};

class WEditUserProfilesStatus : public QuestionSheet {
    Q_OBJECT
public:
    static WEditUserProfilesStatus* instance();
    // Asks; the chosen status index (0 "OK", 1 "DISABLED", 2 "BLOCKED"), or no value
    // when cancelled.
    static std::optional<int> Ask(QWidget* parent);

    ONDR_SAY_MEMBER(WEditUserProfilesStatus, SayHeadline, "Select the new status used for all marked profiles...")
    ONDR_SAY_MEMBER(WEditUserProfilesStatus, SaySTReplacementStatus, "New profile status")

    // Offers Active, Disabled and Blocked, Active chosen, shows the sheet and returns the
    // chosen row's index as an integer, or "*2" when cancelled.
    QVariant ShowMe(QWidget* parent);

    const EditUserProfilesStatusControls& ui() const { return m_ui; }

public Q_SLOTS:
    void BBAction1_Action(BevelButton* control);
    void BBAction2_Action(BevelButton* control);

private:
    WEditUserProfilesStatus();
    EditUserProfilesStatusControls m_ui;
};
