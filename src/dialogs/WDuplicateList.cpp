#include "dialogs/WDuplicateList.h"
#include "windowing/WindowBuild.h"

#include "records/RecordWrites.h"
#include "settings/AppState.h"
#include "storage/MyLog.h"
#include "texts/SayProject.h"
#include "values/ValueForms.h"
#include "widgets/ControlMaking.h"

#include <QPointer>

namespace {
// The dialog belongs to the mailing lists page and carries its name (the main window's text).
ONDR_SAY(WMain, SayTab4, "Mailing Lists")

bool IsLabel(const QString& text) { return ValueForms::IsValidLabel(text); }
}  // namespace

WDuplicateList* WDuplicateList::instance() {
    return SingleWindow<WDuplicateList>::Get(&QuestionSheet::IsSpent, [] { return new WDuplicateList(); });
}

WDuplicateList::WDuplicateList() : QuestionSheet(QSize(450, 165), QStringLiteral("WDuplicateList"), SayTab4()) {
    WindowBuild::Build(this, Registry(), m_ui, [&] { KeepProceed(m_ui.BBAction1); });
}

std::optional<QString> WDuplicateList::AskLabel(QWidget* parent) {
    const QString answer = instance()->ShowMe(parent).toString();
    if (answer == u"*2" || answer.isEmpty()) return std::nullopt;
    return answer;
}

QVariant WDuplicateList::ShowMe(QWidget* parent) {
    m_ui.TFRecordLabel->setFocus();
    return ExecSheet(parent);
}

void WDuplicateList::ShowRefusal(const QString& text) {
    ControlMaking::SetTextColour(m_ui.STVerifyRecordLabelResults, QColor(255, 0, 0));
    m_ui.STVerifyRecordLabelResults->setText(text);
}

// An empty field leaves the result label as it is; a valid label empties it.
void WDuplicateList::TFRecordLabel_TextChange(TextField* control) {
    const QString text = control->text();
    if (text.isEmpty()) {
        m_ui.BBAction1->setEnabled(false);
        return;
    }
    if (IsLabel(text)) {
        m_ui.STVerifyRecordLabelResults->clear();
        m_ui.BBAction1->setEnabled(true);
    } else {
        ShowRefusal(SayProject::StatusKeyFieldInvalidFormat());
        m_ui.BBAction1->setEnabled(false);
    }
}

void WDuplicateList::BBAction1_Action(BevelButton* /*control*/) {
    const QString label = m_ui.TFRecordLabel->text();
    if (!IsLabel(label)) return;
    // A new label that differs from a stored one only in letter case is taken as in use.
    bool taken = false;
    QString error;
    if (!RecordWrites::LabelTaken(App().DBMailingLists, QStringLiteral("Lists"), label, QStringLiteral(""), taken, &error)) {
        MyLog::Write(QStringLiteral("Error"), QStringLiteral("The mailing lists could not be read: ") + error);
        ShowRefusal(SayProject::StatusRecordUpdateFailed());
        return;
    }
    if (taken) {
        ShowRefusal(SayStatusExistingRecord());
        return;
    }
    Answer(label);
}

void WDuplicateList::BBAction2_Action(BevelButton* /*control*/) { Answer(CancelAnswer()); }
