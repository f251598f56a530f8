#include "dialogs/WMergeList.h"
#include "windowing/WindowBuild.h"

#include "settings/AppState.h"
#include "storage/MyLog.h"

#include <QPointer>
#include <QSignalBlocker>

namespace {
// The dialog belongs to the mailing lists page and carries its name (the main window's text).
ONDR_SAY(WMain, SayTab4, "Mailing Lists")
}  // namespace

WMergeList* WMergeList::instance() {
    return SingleWindow<WMergeList>::Get(&QuestionSheet::IsSpent, [] { return new WMergeList(); });
}

WMergeList::WMergeList() : QuestionSheet(QSize(450, 148), QStringLiteral("WMergeList"), SayTab4()) {
    WindowBuild::Build(this, Registry(), m_ui, [&] {
        KeepProceed(m_ui.BBAction1);
        m_ui.BBAction1->setEnabled(false);
    });
}

std::optional<QString> WMergeList::AskTarget(QWidget* parent, const QString& source) {
    const QString answer = instance()->ShowMe(parent, source).toString();
    if (answer == u"*2" || answer.isEmpty()) return std::nullopt;
    return answer;
}

QVariant WMergeList::ShowMe(QWidget* parent, const QString& source) {
    m_source = source;
    return ExecSheet(parent);
}

// Filled when the dialog opens. Labels have no collation of their own: the exclusion is
// exact and the order is byte order (digits, capitals, small letters).
void WMergeList::PMTargetList_Open(PopupMenu* control) {
    {
        const QSignalBlocker quiet(control);
        control->clear();
        bool ok = false;
        const QVector<DatabaseRow> rows = App().DBMailingLists.Select(
            QStringLiteral("SELECT Label FROM Lists WHERE Label <> ? ORDER BY Label"), {m_source}, &ok);
        if (!ok)
            MyLog::Write(QStringLiteral("Error"), QStringLiteral("The mailing lists could not be read: ") +
                                                      App().DBMailingLists.ErrorMessage());
        for (const DatabaseRow& row : rows) control->addItem(row.Text(QStringLiteral("Label")));
        control->setCurrentIndex(-1);
    }
    m_ui.BBAction1->setEnabled(false);
}

void WMergeList::PMTargetList_Change(PopupMenu* control) { m_ui.BBAction1->setEnabled(control->currentIndex() >= 0); }

void WMergeList::BBAction1_Action(BevelButton* /*control*/) {
    if (m_ui.PMTargetList->currentIndex() < 0) return;
    Answer(m_ui.PMTargetList->currentText());
}

void WMergeList::BBAction2_Action(BevelButton* /*control*/) { Answer(CancelAnswer()); }
