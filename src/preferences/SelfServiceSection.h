#pragma once
// The Self-Service page's options: the self-service and scheduler switches with the
// controls that follow them, the interval, the profile rules and the copies of replies.
#include "preferences/PreferencesSection.h"

class SelfServiceSection : public PreferencesSection {
    Q_OBJECT
public:
    using PreferencesSection::PreferencesSection;
    // What the change handlers would have made of the loaded values: the copies'
    // recipient cleaned, the interval as a number, the scheduler off without the interval
    // mode of self-service, the followers' enabled states.
    void Settle();

public Q_SLOTS:
    void CBSelfServiceRunAtStartup_Open(CheckBox* control);
    void CBSelfServiceRunAtStartup_Action(CheckBox* control);
    void PMSelfServiceInterval_Change(PopupMenu* control);
    void PMSelfServiceInterval_Open(PopupMenu* control);
    void CBSelfServiceStatus_Open(CheckBox* control);
    void CBSelfServiceStatus_Action(CheckBox* control);
    void CBSelfServiceRunAtIntervals_Open(CheckBox* control);
    void CBSelfServiceRunAtIntervals_Action(CheckBox* control);
    void CSignSelfServiceStatus_Paint(Canvas* control, QPainter& g);
    void PMRemoteListActionAuthenticationPeriod_Change(PopupMenu* control);
    void PMRemoteListActionAuthenticationPeriod_Open(PopupMenu* control);
    void CSignPMRemoteListActionAuthenticationPeriod_Paint(Canvas* control, QPainter& g);
    void CSignCBKeepUsersWithoutSubscriptions_Paint(Canvas* control, QPainter& g);
    void CBKeepUsersWithoutSubscriptions_Open(CheckBox* control);
    void CBKeepUsersWithoutSubscriptions_Action(CheckBox* control);
    void CSignCBAllowProfileAccess_Paint(Canvas* control, QPainter& g);
    void CBAllowProfileAccess_Action(CheckBox* control);
    void CBAllowProfileAccess_Open(CheckBox* control);
    void CBSchedulerStatus_Open(CheckBox* control);
    void CBSchedulerStatus_Action(CheckBox* control);
    void CSignSchedulerStatus_Paint(Canvas* control, QPainter& g);
    void TFCopiesOfCommandMailRepliesRecipient_Open(TextField* control);
    void TFCopiesOfCommandMailRepliesRecipient_TextChange(TextField* control);
    void CSignCBSendCopiesOfCommandMailReplies_Paint(Canvas* control, QPainter& g);
    void CBSendCopiesOfCommandMailReplies_Open(CheckBox* control);
    void CBSendCopiesOfCommandMailReplies_Action(CheckBox* control);
    void CBDeleteUnreliableUsers_Action(CheckBox* control);
    void CBDeleteUnreliableUsers_Open(CheckBox* control);
    void CSignCBDeleteUnreliableUsers_Paint(Canvas* control, QPainter& g);
    void CBStrictSecurity_Action(CheckBox* control);
    void CBStrictSecurity_Open(CheckBox* control);
    void CSignCBStrictSecurity_Paint(Canvas* control, QPainter& g);

private:
    // The followers of the self-service switch.
    void ApplySelfServiceFollowers(bool on);
    // The custom fields' "administrator only" boxes follow the profile access.
    void EnableAdminOnlyBoxes(bool on);
};
