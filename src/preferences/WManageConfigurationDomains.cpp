// The Self-Service page's list of declined mail domains. Its rows are the working copy
// of "DeclinedMailDomains"; after each addition and deletion the whole value is
// rebuilt from the rows.
#include "preferences/WManageConfiguration.h"

#include "dialogs/WConfigAddDomain.h"
#include "dialogs/WGenericDialogues.h"
#include "preferencerules/DeclinedDomains.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"

#include <QTableWidgetItem>

namespace {
QStringList Rows(const Listbox* list) {
    QStringList rows;
    for (int row = 0; row < list->rowCount(); ++row)
        rows << (list->item(row, 0) ? list->item(row, 0)->text() : QString());
    return rows;
}
}  // namespace

void WManageConfiguration::AppendDeclinedDomain(const QString& entry) {
    Listbox* list = m_selfService.LBDeclinedMailDomains;
    const int row = list->rowCount();
    list->insertRow(row);
    list->setItem(row, 0, new QTableWidgetItem(entry));
    m_declinedLastIndex = row;
}

void WManageConfiguration::StoreDeclinedDomains() {
    Store("DeclinedMailDomains", DeclinedDomains::Value(Rows(m_selfService.LBDeclinedMailDomains)));
}

void WManageConfiguration::LBDeclinedMailDomains_Open(Listbox* control) {
    control->setRowCount(0);
    m_declinedLastIndex = -1;
    for (const QString& entry : DeclinedDomains::Entries(StoredText("DeclinedMailDomains")))
        AppendDeclinedDomain(entry);
    Redraw(m_selfService.CSignLBDeclinedMailDomains);
}

void WManageConfiguration::BBDeclinedMailDomainsAdd_Action(BevelButton* /*control*/) {
    const QString answer = WConfigAddDomain::instance()->ShowMe(this).toString();
    // "*2" is the cancel button; a dialog closed in another way gives no entry either.
    if (answer.isEmpty() || answer == u"*2") return;
    AppendDeclinedDomain(answer);
    StoreDeclinedDomains();
    Edited();
    Redraw(m_selfService.CSignLBDeclinedMailDomains);
}

void WManageConfiguration::BBDeclinedMailDomainsDelete_Action(BevelButton* control) {
    Listbox* list = m_selfService.LBDeclinedMailDomains;
    for (int row = 0; row < list->rowCount(); ++row) {
        if (!list->selectionModel()->isRowSelected(row, QModelIndex())) continue;
        if (WGenericTwoButtonDialogue::Confirm(this, SayProject::WindowConfirmDeleteEntryHeadline(),
                                               SayProject::WindowConfirmDeleteEntryMessage(),
                                               SayProject::ButtonConfirmDeleteEntry(), Say1::Cancel())) {
            list->removeRow(row);
            // The last row's index: -1 once the list is empty.
            m_declinedLastIndex = list->rowCount() - 1;
            Redraw(m_selfService.CSignLBDeclinedMailDomains);
            break;
        }
    }
    StoreDeclinedDomains();
    Edited();
    control->setEnabled(false);
}

void WManageConfiguration::LBDeclinedMailDomains_Change(Listbox* /*control*/) {
    m_selfService.BBDeclinedMailDomainsDelete->setEnabled(m_declinedLastIndex != -1);
    Redraw(m_selfService.CSignLBDeclinedMailDomains);
}
