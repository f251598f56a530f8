#pragma once
// The labels of the user profiles page's form: the captions of the six custom fields as
// the settings name them, and the hint in the status line while the pointer rests on a
// field's label (the command tag that puts the field into an individualized mailing).
#include "pages/userprofiles/UserProfilesPageControls.h"

#include <QObject>
#include <functional>

class ProfileFormLabels : public QObject {
    Q_OBJECT
public:
    // hintEnded writes the page's state into the status line when the pointer leaves a label.
    ProfileFormLabels(const UserProfilesPageControls& controls, std::function<void()> hintEnded, QObject* parent)
        : QObject(parent), ui(controls), m_hintEnded(std::move(hintEnded)) {}
    // Shows a hint in the page's status line, in the hints' grey.
    static void ShowHint(const UserProfilesPageControls& ui, const QString& text);

public Q_SLOTS:
    void Tab3STRecordCustom1_Open(Label* control);
    void Tab3STRecordCustom2_Open(Label* control);
    void Tab3STRecordCustom3_Open(Label* control);
    void Tab3STRecordCustom4_Open(Label* control);
    void Tab3STRecordCustom5_Open(Label* control);
    void Tab3STRecordCustom6_Open(Label* control);
    void Tab3STRecordEMail_MouseEnter(Label* control);
    void Tab3STRecordSalutation_MouseEnter(Label* control);
    void Tab3STRecordFirstName_MouseEnter(Label* control);
    void Tab3STRecordLastName_MouseEnter(Label* control);
    void Tab3STRecordCustom1_MouseEnter(Label* control);
    void Tab3STRecordCustom2_MouseEnter(Label* control);
    void Tab3STRecordCustom3_MouseEnter(Label* control);
    void Tab3STRecordCustom4_MouseEnter(Label* control);
    void Tab3STRecordCustom5_MouseEnter(Label* control);
    void Tab3STRecordCustom6_MouseEnter(Label* control);
    void Tab3STRecordLists_MouseEnter(Label* control);
    void Tab3STRecordLanguage_MouseEnter(Label* control);
    void Tab3STRecordEMail_MouseExit(Label* control);
    void Tab3STRecordSalutation_MouseExit(Label* control);
    void Tab3STRecordFirstName_MouseExit(Label* control);
    void Tab3STRecordLastName_MouseExit(Label* control);
    void Tab3STRecordCustom1_MouseExit(Label* control);
    void Tab3STRecordCustom2_MouseExit(Label* control);
    void Tab3STRecordCustom3_MouseExit(Label* control);
    void Tab3STRecordCustom4_MouseExit(Label* control);
    void Tab3STRecordCustom5_MouseExit(Label* control);
    void Tab3STRecordCustom6_MouseExit(Label* control);
    void Tab3STRecordLists_MouseExit(Label* control);
    void Tab3STRecordLanguage_MouseExit(Label* control);

private:
    static void ShowCustomCaption(Label* label, int number);
    void ShowHint(const QString& text) { ShowHint(ui, text); }
    void ClearHint();

    const UserProfilesPageControls& ui;
    const std::function<void()> m_hintEnded;
};
