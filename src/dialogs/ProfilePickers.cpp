/*
 * Asks the three bulk-edit questions of the profiles page. In each picker the static Ask fetches a
 * sheet from instance(), ShowMe fills its control and waits in ExecSheet, and a button slot ends
 * that wait through Answer. Ask then turns the raw answer into an optional, which is empty on
 * cancel. The list and language pickers read their labels afresh at each showing through
 * ReadLabels; the status picker has fixed rows.
 */
#include "dialogs/ProfilePickers.h"
#include "windowing/WindowBuild.h"

#include "settings/AppState.h"
#include "storage/MyLog.h"
#include "texts/SayProject.h"

#include <QPointer>

namespace {
// The pickers belong to the user profiles page and carry its name (the main window's text).
ONDR_SAY(WMain, SayTab3, "User Profiles")

// The labels of a one-column table, in the order the database gives them; a failed
// query is logged and gives no value.
std::optional<QStringList> ReadLabels(Database& db, const QString& sql, const char* what) {
    // Success is told by ok alone: zero rows with ok set give an empty list, not nullopt.
    bool ok = false;
    const QVector<DatabaseRow> rows = db.Select(sql, {}, &ok);
    if (!ok) {
        MyLog::Write(QStringLiteral("Error"),
                     QStringLiteral("%1 could not be read: %2").arg(QLatin1String(what), db.ErrorMessage()));
        return std::nullopt;
    }
    QStringList labels;
    for (const DatabaseRow& row : rows) labels << row.Text(QStringLiteral("Label"));
    return labels;
}
}  // namespace

// ---- Subscriptions ----------------------------------------------------------------------

WEditUserProfilesLists* WEditUserProfilesLists::instance() {
    return SingleWindow<WEditUserProfilesLists>::Get(&QuestionSheet::IsSpent,
                                                     [] { return new WEditUserProfilesLists(); });
}

WEditUserProfilesLists::WEditUserProfilesLists()
    : QuestionSheet(QSize(450, 206), QStringLiteral("WEditUserProfilesLists"), SayTab3()) {
    // KeepProceed runs in the build's set-up step because it needs m_ui.BBAction1 and the window's
    // push buttons to exist.
    WindowBuild::Build(this, Registry(), m_ui, [&] { KeepProceed(m_ui.BBAction1); });
}

std::optional<QStringList> WEditUserProfilesLists::Ask(QWidget* parent) {
    // The sheet's pointer is not kept: ExecSheet has scheduled its deletion by the time ShowMe
    // returns.
    const QVariantList answer = instance()->ShowMe(parent);
    // An empty array gets past this test and becomes an engaged, empty list, so choosing nothing
    // stays distinct from cancelling.
    if (answer.size() == 1 && answer.first().toString() == u"*2") return std::nullopt;
    QStringList labels;
    for (const QVariant& label : answer) labels << label.toString();
    return labels;
}

QVariantList WEditUserProfilesLists::ShowMe(QWidget* parent) {
    Listbox* list = m_ui.LBRecordLists;
    list->setRowCount(0);
    // A table without rows leaves Proceed enabled here, since an empty choice is a valid answer;
    // only a failed query turns it off.
    const auto labels = ReadLabels(App().DBMailingLists, QStringLiteral("SELECT Label FROM Lists"), "The mailing lists");
    // Without the lists an empty choice would read as "no subscriptions": only Cancel then.
    m_ui.BBAction1->setEnabled(labels.has_value());
    for (const QString& label : labels.value_or(QStringList())) {
        const int row = list->rowCount();
        list->insertRow(row);
        list->setItem(row, 0, new QTableWidgetItem(label));
    }
    // No row starts selected, so Proceed pressed straight away answers with an empty array.
    list->clearSelection();
    list->setCurrentItem(nullptr);
    // toList() is why this class overrides CancelAnswer with an array: a plain text "*2" would
    // come out as an empty list and read as "no subscriptions".
    return ExecSheet(parent).toList();
}

// Walks the rows instead of the selection, so the labels come in table order: marking row 2 and
// then row 0 still gives row 0 first.
void WEditUserProfilesLists::BBAction1_Action(BevelButton* /*control*/) {
    QVariantList chosen;
    Listbox* list = m_ui.LBRecordLists;
    for (int row = 0; row < list->rowCount(); ++row)
        if (list->item(row, 0) && list->item(row, 0)->isSelected()) chosen << list->item(row, 0)->text();
    Answer(chosen);
}

void WEditUserProfilesLists::BBAction2_Action(BevelButton* /*control*/) { Answer(CancelAnswer()); }

// ---- Language ---------------------------------------------------------------------------

WEditUserProfilesLanguage* WEditUserProfilesLanguage::instance() {
    return SingleWindow<WEditUserProfilesLanguage>::Get(&QuestionSheet::IsSpent,
                                                        [] { return new WEditUserProfilesLanguage(); });
}

WEditUserProfilesLanguage::WEditUserProfilesLanguage()
    : QuestionSheet(QSize(450, 149), QStringLiteral("WEditUserProfilesLanguage"), SayTab3()) {
    WindowBuild::Build(this, Registry(), m_ui, [&] { KeepProceed(m_ui.BBAction1); });
}

std::optional<QString> WEditUserProfilesLanguage::Ask(QWidget* parent) {
    const QString answer = instance()->ShowMe(parent).toString();
    if (answer == u"*2") return std::nullopt;
    return answer;
}

QVariant WEditUserProfilesLanguage::ShowMe(QWidget* parent) {
    PopupMenu* popup = m_ui.PMReplacementLanguage;
    popup->clear();
    // Unlike in the lists picker, a failed query and an empty table end alike: an empty popup with
    // Proceed off.
    popup->addItems(ReadLabels(App().DBMailingLanguages, QStringLiteral("SELECT Label FROM Languages"), "The languages")
                        .value_or(QStringList()));
    popup->setCurrentIndex(popup->count() > 0 ? 0 : -1);
    // No language, nothing to answer but Cancel.
    m_ui.BBAction1->setEnabled(popup->count() > 0);
    return ExecSheet(parent);
}

void WEditUserProfilesLanguage::BBAction1_Action(BevelButton* /*control*/) {
    // Without a chosen row the slot leaves the sheet open and unanswered, even when it is called
    // directly.
    if (m_ui.PMReplacementLanguage->currentIndex() < 0) return;
    Answer(m_ui.PMReplacementLanguage->currentText());
}

void WEditUserProfilesLanguage::BBAction2_Action(BevelButton* /*control*/) { Answer(CancelAnswer()); }

// ---- Status -----------------------------------------------------------------------------

WEditUserProfilesStatus* WEditUserProfilesStatus::instance() {
    return SingleWindow<WEditUserProfilesStatus>::Get(&QuestionSheet::IsSpent,
                                                      [] { return new WEditUserProfilesStatus(); });
}

WEditUserProfilesStatus::WEditUserProfilesStatus()
    : QuestionSheet(QSize(450, 148), QStringLiteral("WEditUserProfilesStatus"), SayTab3()) {
    WindowBuild::Build(this, Registry(), m_ui, [&] { KeepProceed(m_ui.BBAction1); });
}

std::optional<int> WEditUserProfilesStatus::Ask(QWidget* parent) {
    const QVariant answer = instance()->ShowMe(parent);
    // A chosen status arrives as an integer, whose text is "0", "1" or "2", so this comparison can
    // match the cancel answer only.
    if (answer.toString() == u"*2") return std::nullopt;
    return answer.toInt();
}

QVariant WEditUserProfilesStatus::ShowMe(QWidget* parent) {
    PopupMenu* popup = m_ui.PMReplacementStatus;
    popup->clear();
    // The order of these rows is the answer's meaning, as the index is what goes out: Blocked, the
    // third, is returned as 2. A new status belongs at the end.
    popup->addItems({SayProject::UserProfileStatusActive(), SayProject::UserProfileStatusDisabled(),
                     SayProject::UserProfileStatusBlocked()});
    popup->setCurrentIndex(0);
    return ExecSheet(parent);
}

void WEditUserProfilesStatus::BBAction1_Action(BevelButton* /*control*/) {
    Answer(m_ui.PMReplacementStatus->currentIndex());
}

void WEditUserProfilesStatus::BBAction2_Action(BevelButton* /*control*/) { Answer(CancelAnswer()); }
