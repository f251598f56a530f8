/*
 * Shows the declined domains as list rows and writes them back as one setting. Opening the list
 * fills the rows from the stored value; from then on the rows lead, and the value is rebuilt from
 * them after an edit. The index of the last row is kept alongside and decides whether the delete
 * button may be used.
 */
#include "preferences/DeclinedDomainsSection.h"

#include "dialogs/WConfigAddDomain.h"
#include "dialogs/WGenericDialogues.h"
#include "preferencerules/DeclinedDomains.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"

#include <QTableWidgetItem>

namespace {
// One entry per row, in row order; a row without an item gives an empty text instead of a null
// access.
QStringList Rows(const Listbox* list) {
    QStringList rows;
    for (int row = 0; row < list->rowCount(); ++row)
        rows << (list->item(row, 0) ? list->item(row, 0)->text() : QString());
    return rows;
}
}  // namespace

void DeclinedDomainsSection::AppendDeclinedDomain(const QString& entry) {
    Listbox* list = ui().selfService.LBDeclinedMailDomains;
    const int row = list->rowCount();
    list->insertRow(row);
    list->setItem(row, 0, new QTableWidgetItem(entry));
    // The count taken before the insertion is the new row's index: with two rows present, the
    // third gets index 2.
    m_declinedLastIndex = row;
}

void DeclinedDomainsSection::StoreDeclinedDomains() {
    Store("DeclinedMailDomains", DeclinedDomains::Value(Rows(ui().selfService.LBDeclinedMailDomains)));
}

void DeclinedDomainsSection::LBDeclinedMailDomains_Open(Listbox* control) {
    // Emptied first, so that opening the list again does not double its rows. With no stored
    // entries the index stays -1.
    control->setRowCount(0);
    m_declinedLastIndex = -1;
    for (const QString& entry : DeclinedDomains::Entries(StoredText("DeclinedMailDomains")))
        AppendDeclinedDomain(entry);
    Redraw(ui().selfService.CSignLBDeclinedMailDomains);
}

void DeclinedDomainsSection::BBDeclinedMailDomainsAdd_Action(BevelButton* /*control*/) {
    const QString answer = WConfigAddDomain::instance()->ShowMe(Window()).toString();
    // "*2" is the cancel button; a dialog closed in another way gives no entry either.
    if (answer.isEmpty() || answer == u"*2") return;
    AppendDeclinedDomain(answer);
    StoreDeclinedDomains();
    Edited();
    Redraw(ui().selfService.CSignLBDeclinedMailDomains);
}

void DeclinedDomainsSection::BBDeclinedMailDomainsDelete_Action(BevelButton* control) {
    Listbox* list = ui().selfService.LBDeclinedMailDomains;
    for (int row = 0; row < list->rowCount(); ++row) {
        if (!list->selectionModel()->isRowSelected(row, QModelIndex())) continue;
        if (WGenericTwoButtonDialogue::Confirm(Window(), SayProject::WindowConfirmDeleteEntryHeadline(),
                                               SayProject::WindowConfirmDeleteEntryMessage(),
                                               SayProject::ButtonConfirmDeleteEntry(), Say1::Cancel())) {
            list->removeRow(row);
            // The last row's index: -1 once the list is empty.
            m_declinedLastIndex = list->rowCount() - 1;
            Redraw(ui().selfService.CSignLBDeclinedMailDomains);
            // At most one row goes per click. The loop must end here, since the rows behind the
            // removed one have moved up.
            break;
        }
    }
    StoreDeclinedDomains();
    Edited();
    control->setEnabled(false);
}

void DeclinedDomainsSection::LBDeclinedMailDomains_Change(Listbox* /*control*/) {
    // An index of -1 means an empty list with nothing to delete. Whether a row is selected is
    // tested by the delete handler itself, which asks no question without one.
    ui().selfService.BBDeclinedMailDomainsDelete->setEnabled(m_declinedLastIndex != -1);
    Redraw(ui().selfService.CSignLBDeclinedMailDomains);
}

void DeclinedDomainsSection::CSignLBDeclinedMailDomains_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }
