#include "dialogs/WAddList.h"

#include "dialogs/AddWindowSave.h"
#include "dialogs/FieldFilters.h"
#include "dialogs/WindowForm.h"
#include "platform/DateTimes.h"
#include "windowing/WindowBuild.h"
#include "database/AsideCommit.h"
#include "records/RecordWrites.h"
#include "settings/AppState.h"
#include "storage/MyLog.h"
#include "texts/SayProject.h"
#include "values/ValueForms.h"
#include "widgets/EscapeCloses.h"
#include "widgets/SingleWindow.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPointer>
#include <utility>

namespace {
constexpr QSize kDesignSize(900, 300);

QPointer<WAddList>& OpenWindow() {
    return SingleWindow<WAddList>::Slot();
}
WAddList::ListAdder& TheListAdder() {
    static WAddList::ListAdder adder;
    return adder;
}

QString Flag(const CheckBox* box) { return box->isChecked() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }
}  // namespace

void WAddList::SetListAdder(ListAdder adder) { TheListAdder() = std::move(adder); }

WAddList* WAddList::instance() {
    return SingleWindow<WAddList>::Get([] { return new WAddList(); });
}

WAddList* WAddList::IfOpen() { return OpenWindow().data(); }

WAddList::WAddList()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinimizeButtonHint),
      m_form(WindowForm::Make(this, kDesignSize, QColor(232, 232, 232), true)),
      m_controls(m_form, kDesignSize) {
    setObjectName(QStringLiteral("WAddList"));
    // Closed is gone: the next opening starts empty.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(SayTitle());
    EscapeCloses::Install(this);
    setMaximumSize(32000, 32000);
    m_form->setMaximumSize(32000, 32000);
    WindowBuild::Build(this, m_controls, m_ui);
    m_ui.TAListDescription->setAcceptRichText(false);
    m_ui.STStatus->clear();
    m_controls.RunOpenHandlers();
    FlagUnsavedModifications = false;
    FollowSign();
}

void WAddList::ShowWindow() {
    show();
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

// ---- Form state -------------------------------------------------------------------------

void WAddList::Changed() {
    FlagUnsavedModifications = true;
    FollowSign();
    m_ui.CSignForm->repaint();
}

void WAddList::FollowSign() {
    // While the list's add waits or its commit is under way its Save stays off and its
    // progress text stays.
    if (m_awaited || (m_commit && m_commit->Pending())) return;
    m_ui.BBAddRecord->setEnabled(!m_ui.TFRecordLabel->text().isEmpty());
    if (!m_ui.STStatus->text().isEmpty()) m_ui.STStatus->clear();
}

void WAddList::CSignForm_Paint(Canvas* /*control*/, QPainter& g) {
    g.setPen(QColor(160, 160, 160));
    g.setBrush(Qt::NoBrush);
    g.drawRect(0, 0, 40, 20);
    g.fillRect(1, 1, 39, 19, m_ui.TFRecordLabel->text().isEmpty() ? QColor(255, 112, 112) : QColor(178, 243, 226));
    FollowSign();
}

void WAddList::ShowStatus(const QString& text, const QColor& colour) {
    AddWindowSave::ShowStatus(m_ui.STStatus, text, colour);
}

// ---- Edits ----------------------------------------------------------------------------------

void WAddList::TFRecordLabel_TextChange(TextField* control) {
    FieldFilters::DropSeparators(control);
    Changed();
}

void WAddList::CBInternalList_Action(CheckBox* control) {
    // An internal list has no self-service: its options rest, keeping their values.
    const bool options = !control->isChecked();
    m_ui.CBOptionsSendWelcome->setEnabled(options);
    m_ui.CBOptionsSendGoodbye->setEnabled(options);
    m_ui.CBOptionsRequireOptOut->setEnabled(options);
    Changed();
}

void WAddList::CBOptionsSendGoodbye_Action(CheckBox* /*control*/) { Changed(); }
void WAddList::CBOptionsSendWelcome_Action(CheckBox* /*control*/) { Changed(); }
void WAddList::CBOptionsRequireOptOut_Action(CheckBox* /*control*/) { Changed(); }
void WAddList::TAListDescription_TextChange(MyTextArea* /*control*/) { Changed(); }

void WAddList::STRecordLabel_MouseEnter(Label* /*control*/) {
    ShowStatus(SayProject::InfoCommandTagListLabel(), AddWindowSave::kHint);
}
void WAddList::STRecordLabel_MouseExit(Label* /*control*/) { m_ui.STStatus->clear(); }
void WAddList::STRecordShortDescription_MouseEnter(Label* /*control*/) {
    ShowStatus(SayProject::InfoCommandTagListDescription(), AddWindowSave::kHint);
}
void WAddList::STRecordShortDescription_MouseExit(Label* /*control*/) { m_ui.STStatus->clear(); }

// ---- Save and close -----------------------------------------------------------------------

void WAddList::Refuse(const QString& text) { AddWindowSave::Refuse(m_ui.BBAddRecord, m_ui.STStatus, text); }

void WAddList::BBAddRecord_Action(BevelButton* control) {
    AddWindowSave::Begin(control, m_ui.STStatus);
    // The page's Save of a list still on its way to the disk: the add follows its end, the
    // window answering meanwhile.
    m_awaited = AddWindowSave::AwaitWay(App().DBMailingLists, this, [this] { Add(); });
    if (!m_awaited) Add();
}

void WAddList::Add() {
    m_awaited = nullptr;
    const QString label = m_ui.TFRecordLabel->text();
    if (!ValueForms::IsValidLabel(label)) return Refuse(SayProject::StatusKeyFieldInvalidFormat());
    Database& lists = App().DBMailingLists;
    bool taken = false;
    QString error;
    if (!RecordWrites::LabelTaken(lists, QStringLiteral("Lists"), label, QStringLiteral(""), taken, &error)) {
        MyLog::Write(QStringLiteral("Error"), QStringLiteral("Add list: ") + error);
        return Refuse(SayProject::StatusRecordUpdateFailed());
    }
    // A label that differs from a stored one only in letter case is in use.
    if (taken) return Refuse(SayStatusExistingRecord());

    const QString now = SqlDateTimeNow();
    const QString description = m_ui.TAListDescription->toPlainText();
    // Written now, committed by a worker: the window waits for no disk, and it closes with
    // the list shown on its page once the commit and its folder are on the disk.
    m_commit = AsideCommit::StartUnit(
        lists, {},
        [&] {
            return lists.Exec(
                QStringLiteral("INSERT INTO Lists (Label, Description, InternalList, SendWelcomeMail, SendGoodbyeMail, "
                               "RequireOptOut, AdditionDate, UpdateDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {label, description, Flag(m_ui.CBInternalList), Flag(m_ui.CBOptionsSendWelcome),
                 Flag(m_ui.CBOptionsSendGoodbye), Flag(m_ui.CBOptionsRequireOptOut), now, now});
        },
        [this, label, description](bool committed, const QString& why) { Added(label, description, committed, why); },
        this, &error);
    if (!m_commit) Failed(error);
}

void WAddList::Failed(const QString& error) {
    MyLog::Write(QStringLiteral("Error"), QStringLiteral("Add list: the list could not be stored: ") + error);
    Refuse(SayProject::StatusRecordUpdateFailed());
}

void WAddList::Added(const QString& label, const QString& description, bool committed, const QString& failure) {
    if (!committed) {
        Failed(failure);
        // The close given meanwhile comes now, asking about the input it would drop.
        if (std::exchange(m_closeWhenTold, false)) close();
        return;
    }
    FlagRecordSaved = true;
    m_closeWhenTold = false;  // it closes now
    if (TheListAdder()) TheListAdder()(label, description);
    close();
}

void WAddList::BBCancel_Action(BevelButton* /*control*/) { close(); }

void WAddList::closeEvent(QCloseEvent* event) {
    // A close while the list's commit is under way keeps the list: the window closes once the
    // commit's end is told, and its page learns of it.
    if (!AddWindowSave::Closes(this, event, m_commit, FlagUnsavedModifications && !FlagRecordSaved, m_closeWhenTold))
        return;
    // An add that waited for the way to its file goes with the window.
    delete m_awaited.data();
    if (OpenWindow() == this) OpenWindow() = nullptr;
    event->accept();
}
