#pragma once
// The Self-Service page's list of declined mail domains. Its rows are the working copy
// of "DeclinedMailDomains"; after each addition and deletion the whole value is
// rebuilt from the rows.
#include "preferences/PreferencesSection.h"

class DeclinedDomainsSection : public PreferencesSection {
    Q_OBJECT
public:
    using PreferencesSection::PreferencesSection;

public Q_SLOTS:
    void BBDeclinedMailDomainsAdd_Action(BevelButton* control);
    void BBDeclinedMailDomainsDelete_Action(BevelButton* control);
    void LBDeclinedMailDomains_Change(Listbox* control);
    void LBDeclinedMailDomains_Open(Listbox* control);
    void CSignLBDeclinedMailDomains_Paint(Canvas* control, QPainter& g);

private:
    // One row appended at the end; the key rebuilt from the rows.
    void AppendDeclinedDomain(const QString& entry);
    void StoreDeclinedDomains();

    // The index of the row appended last; -1 while none is in the list.
    int m_declinedLastIndex = -1;
};
