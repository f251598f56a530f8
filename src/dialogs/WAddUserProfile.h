#pragma once
// The Add Subscriber window: the user types one new subscriber (address, salutation,
// names, six custom fields, lists, language and status) and stores it. One window at a
// time; asking for it again brings the open one, with its input, to the front.
//
//   WAddUserProfile::instance()->ShowWindow();
//
// The window lies below the pages, so what it hands to the main window comes through two
// hooks that the main window installs: the row of a stored profile for the profile page,
// and the special-mail requests for the new subscriber.
#include "dialogs/AddUserProfileControls.h"
#include "platform/Localized.h"
#include "windowing/ControlTable.h"
#include "records/RecordQueries.h"
#include "selfservice/SpecialMailRequest.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class AsideCommit;

class WAddUserProfile : public QWidget {
    Q_OBJECT
public:
    // A profile was stored: the profile page adds its row, sorted, and renews its count.
    using RowAdder = std::function<void(const RecordQueries::ProfileRow&)>;
    static void SetRowAdder(RowAdder adder);
    // A special-mail request (the profile data, the welcome mails) for the recipients,
    // without a progress window; it waits behind the requests before it.
    using MailRequester = std::function<void(SpecialMailTask task, const QStringList& recipients)>;
    static void SetMailRequester(MailRequester requester);
    // The language a new subscriber most likely reads (the one of the mailing being
    // composed, else of the last mailing); chosen at opening when the files hold it, in
    // place of the default language. Empty: the default language.
    using LanguageSuggester = std::function<QString()>;
    static void SetLanguageSuggester(LanguageSuggester suggester);
    // Whether background work that writes profiles (a list's change over its members, a
    // send, an import) keeps the file now: the add is then refused with the note that
    // another task runs, as the profile page's own writes are. Never busy when unset.
    using BusyTest = std::function<bool()>;
    static void SetBusyTest(BusyTest test);

    // The open window, or a new one (built and filled, not shown).
    static WAddUserProfile* instance();
    // The open window, or null.
    static WAddUserProfile* IfOpen();
    // Gives the six custom-field captions of an open window the names of the settings
    // (a field without a name keeps its caption); makes no window.
    static void RenewCustomFieldCaptions();
    // The languages or the lists changed in the files while a window is open: its choices
    // are read anew and what was chosen stays chosen while it exists; a chosen from that
    // the change renamed (or a deleted language's replacement) is chosen as to. Makes no
    // window; the input stays the user's (no unsaved mark of its own).
    enum class Choices { Languages, Lists };
    static void ChoicesChanged(Choices which, const QString& from = QString(), const QString& to = QString());

    ONDR_SAY_MEMBER(WAddUserProfile, SayTitle, "Ondrelo | Add Subscriber")
    ONDR_SAY_MEMBER(WAddUserProfile, SayStatusExistingRecord, "There already exists a profile using the same e-mail address.")

    // Set once the new profile is stored; the close question is then never asked.
    bool FlagRecordSaved = false;
    // Set by every edit of the form.
    bool FlagUnsavedModifications = false;

    // Shows the window in front, not modally.
    void ShowWindow();

    const AddUserProfileControls& ui() const { return m_ui; }
    // Whether an address is typed and a language and a status are chosen.
    bool FormComplete() const;
    // The proportional layout of the text fields by the window's width; the height
    // stays at the design height.
    void Event_Resized();

public Q_SLOTS:
    void TFRecordEMail_TextChange(TextField* control);
    void STRecordEMail_MouseExit(Label* control);
    void STRecordEMail_MouseEnter(Label* control);
    void STRecordFirstName_MouseExit(Label* control);
    void STRecordFirstName_MouseEnter(Label* control);
    void STRecordLastName_MouseExit(Label* control);
    void STRecordLastName_MouseEnter(Label* control);
    void TFRecordFirstName_TextChange(TextField* control);
    void TFRecordLastName_TextChange(TextField* control);
    void BBAddRecord_Action(BevelButton* control);
    void BBCancel_Action(BevelButton* control);
    void PMRecordStatus_Open(PopupMenu* control);
    void PMRecordStatus_Change(PopupMenu* control);
    void PMRecordLanguage_Change(PopupMenu* control);
    void PMRecordLanguage_Open(PopupMenu* control);
    void STRecordLanguage_MouseExit(Label* control);
    void STRecordLanguage_MouseEnter(Label* control);
    void LBRecordLists_Change(Listbox* control);
    void LBRecordLists_Open(Listbox* control);
    void STRecordLists_MouseExit(Label* control);
    void STRecordLists_MouseEnter(Label* control);
    void TFRecordCustom1_TextChange(TextField* control);
    void TFRecordCustom2_TextChange(TextField* control);
    void TFRecordCustom3_TextChange(TextField* control);
    void TFRecordCustom4_TextChange(TextField* control);
    void TFRecordCustom5_TextChange(TextField* control);
    void TFRecordCustom6_TextChange(TextField* control);
    void STRecordCustom1_Open(Label* control);
    void STRecordCustom2_Open(Label* control);
    void STRecordCustom3_Open(Label* control);
    void STRecordCustom4_Open(Label* control);
    void STRecordCustom5_Open(Label* control);
    void STRecordCustom6_Open(Label* control);
    void STRecordCustom1_MouseExit(Label* control);
    void STRecordCustom2_MouseExit(Label* control);
    void STRecordCustom3_MouseExit(Label* control);
    void STRecordCustom4_MouseExit(Label* control);
    void STRecordCustom5_MouseExit(Label* control);
    void STRecordCustom6_MouseExit(Label* control);
    void STRecordCustom1_MouseEnter(Label* control);
    void STRecordCustom2_MouseEnter(Label* control);
    void STRecordCustom3_MouseEnter(Label* control);
    void STRecordCustom4_MouseEnter(Label* control);
    void STRecordCustom5_MouseEnter(Label* control);
    void STRecordCustom6_MouseEnter(Label* control);
    void TFRecordSalutation_TextChange(TextField* control);
    void STRecordSalutation_MouseExit(Label* control);
    void STRecordSalutation_MouseEnter(Label* control);
    void CSignForm_Paint(Canvas* control, QPainter& g);
    void CBSendProfileDataSystemMail_Open(CheckBox* control);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WAddUserProfile();
    // Every edit: the form counts as changed and the sign follows at once.
    void Changed();
    // Save follows the sign; the status line is emptied.
    void FollowSign();
    void ShowStatus(const QString& text, const QColor& colour);
    void ShowCustomCaption(int number);
    // A refusal of the save: the red text, Save enabled again, the input kept.
    void Refuse(const QString& text);
    // The checked mail boxes' requests; true when every checked box could be served.
    bool RequestMails(const QString& address);
    // An add that kept nothing: logged with error, and refused.
    void NotStored(const QString& error);

    QWidget* m_form;
    ControlRegistry m_controls;
    AddUserProfileControls m_ui;
    int m_designHeight = 0;
    QPointer<AsideCommit> m_commit;  // the add's commit while it waits for the disk
    bool m_closeWhenTold = false;     // a close waits for the commit's end
};
