#include "dialogs/WSourceCodeGenerator.h"

#include "dialogs/WFeatureRequiresConfiguration.h"
#include "dialogs/WGenericDialogues.h"
#include "dialogs/WindowForm.h"
#include "windowing/Anchors.h"
#include "windowing/WindowBuild.h"
#include "selfservice/SourceCodeGenerator.h"
#include "settings/AppState.h"
#include "settings/Settings.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "widgets/ControlMaking.h"
#include "widgets/EscapeCloses.h"
#include "widgets/SingleWindow.h"
#include "widgets/WindowPlacement.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QSignalBlocker>

#include <cmath>
#include <stdexcept>

using namespace SourceCodeTexts;
using SourceCode::Task;

namespace {
constexpr QSize kDesignSize(650, 357);
const QColor kGreyText(96, 96, 96);
const QColor kReadyText(22, 62, 255);
const QColor kDoneText(0, 153, 114);
const QColor kActiveLabel(0, 0, 0);
const QColor kInactiveLabel(160, 160, 160);

QPointer<WSourceCodeGenerator>& OpenWindow() {
    return SingleWindow<WSourceCodeGenerator>::Slot();
}

Task CurrentTask(const PopupMenu* tasks) {
    return tasks->currentIndex() < 0 ? Task::None : SourceCode::TaskOfMenuText(tasks->currentText());
}

// A label and its pop-up: the label grey and the pop-up disabled while the task does
// not use it; the pop-up keeps its choice.
void SetInUse(Label* label, PopupMenu* popup, bool inUse) {
    ControlMaking::SetTextColour(label, inUse ? kActiveLabel : kInactiveLabel);
    popup->setEnabled(inUse);
}

// Re-places a control at a new rectangle in form coordinates, keeping its anchors.
void PlaceInForm(QWidget* form, QWidget* control, const QRect& rect) {
    const QPoint origin = control->parentWidget()->mapTo(form, QPoint(0, 0));
    Anchors::Place(control, rect.translated(-origin), Anchors::LocksOf(control));
}
}  // namespace

WSourceCodeGenerator* WSourceCodeGenerator::instance() {
    return SingleWindow<WSourceCodeGenerator>::Get([] { return new WSourceCodeGenerator(); });
}

bool WSourceCodeGenerator::IsOpen() { return !OpenWindow().isNull(); }

WSourceCodeGenerator::WSourceCodeGenerator()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinimizeButtonHint),
      m_form(WindowForm::Make(this, kDesignSize, QColor(232, 232, 232), true)),
      m_controls(m_form, kDesignSize) {
    setObjectName(QStringLiteral("WSourceCodeGenerator"));
    // Closed is gone: the next opening reads the lists and languages anew.
    setAttribute(Qt::WA_DeleteOnClose);
    setMaximumSize(32000, 32000);
    m_form->setMaximumSize(32000, 32000);
    setWindowTitle(WindowPlacement::PrefixedTitle(SayTitle()));

    WindowBuild::Build(this, m_controls, m_ui);
    m_ui.TASourceCode->setAcceptRichText(false);
    m_ui.TASourceCode->setReadOnly(false);
    QPalette palette = m_ui.TASourceCode->palette();
    palette.setColor(QPalette::Base, QColor(255, 255, 255));
    palette.setColor(QPalette::Text, QColor(0, 0, 0));
    m_ui.TASourceCode->setPalette(palette);
    m_ui.STStatus->setTextInteractionFlags(Qt::NoTextInteraction);
    m_ui.STStatus->clear();
    // The pop-ups fill themselves now, so that ShowMe finds the lists before the
    // window is first shown.
    m_controls.RunOpenHandlers();
    m_ui.GB1->installEventFilter(this);
    // Escape leaves as the Close button does.
    EscapeCloses::Install(this);
}

bool WSourceCodeGenerator::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui.GB1 && event->type() == QEvent::Resize) Event_Resized();
    return QWidget::eventFilter(watched, event);
}

void WSourceCodeGenerator::ShowMe(const QString& label) {
    for (int row = 0; row < m_ui.PMMailingList->count(); ++row) {
        if (m_ui.PMMailingList->itemText(row) == label) {
            m_ui.PMMailingList->setCurrentIndex(row);  // runs PMMailingList_Change
            break;
        }
    }
    ShowWindow();
}

void WSourceCodeGenerator::ShowWindow() {
    show();
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

// --- rules ----------------------------------------------------------------------------

void WSourceCodeGenerator::ValidateUserInput() {
    const Task task = CurrentTask(m_ui.PMCommandTask);
    if (task == Task::None) return;
    bool complete = m_ui.PMCommandTask->currentIndex() >= 0;
    if (complete && SourceCode::UsesList(task)) complete = m_ui.PMMailingList->currentIndex() >= 0;
    if (complete) complete = m_ui.PMFormat->currentIndex() >= 0;
    if (complete && SourceCode::RequiresLanguage(task)) complete = m_ui.PMLanguage->currentIndex() >= 0;
    m_ui.BBGenerateCode->setEnabled(complete);
    ControlMaking::SetTextColour(m_ui.STStatus, complete ? kReadyText : kGreyText);
    m_ui.STStatus->setText(complete ? SayInfoGo() : SayInfoStart());
}

void WSourceCodeGenerator::Event_Resized() {
    // Whole pixels by rounding: the design widths 218 and 180 lie a little above the
    // computed values at the design width.
    const int c = m_form->width() - 79;
    const int listWidth = int(std::lround(c * 38.1786 / 100));
    const int otherWidth = int(std::lround(c * 31.5236 / 100));
    const auto place = [this](QWidget* label, QWidget* popup, int left, int width) {
        for (QWidget* control : {label, popup}) {
            QRect rect(control->parentWidget()->mapTo(m_form, control->pos()), control->size());
            rect.moveLeft(left);
            rect.setWidth(width);
            PlaceInForm(m_form, control, rect);
        }
    };
    const int listLeft = m_ui.PMMailingList->parentWidget()->mapTo(m_form, m_ui.PMMailingList->pos()).x();
    place(m_ui.STMailingList, m_ui.PMMailingList, listLeft, listWidth);
    const int formatLeft = listLeft + listWidth + 12;
    place(m_ui.STFormat, m_ui.PMFormat, formatLeft, otherWidth);
    place(m_ui.STLanguage, m_ui.PMLanguage, formatLeft + otherWidth + 12, otherWidth);
}

// --- handlers -------------------------------------------------------------------------

void WSourceCodeGenerator::PMCommandTask_Open(PopupMenu* control) {
    const QSignalBlocker quiet(control);
    for (Task task : SourceCode::Tasks()) {
        if (task == Task::RequestProfile) control->insertSeparator(control->count());
        control->addItem(SourceCode::MenuText(task));
    }
    control->setCurrentIndex(-1);
}

void WSourceCodeGenerator::PMFormat_Open(PopupMenu* control) {
    const QSignalBlocker quiet(control);
    for (SourceCode::Format format : {SourceCode::Format::Website, SourceCode::Format::EMailText,
                                      SourceCode::Format::EMailHTML})
        control->addItem(SourceCode::FormatText(format));
    control->setCurrentIndex(-1);
}

void WSourceCodeGenerator::PMMailingList_Open(PopupMenu* control) {
    bool ok = false;
    const QStringList lists = SourceCode::PublicLists(&ok);
    if (!ok) throw std::runtime_error("WSourceCodeGenerator: the mailing lists could not be read.");
    const QSignalBlocker quiet(control);
    control->addItems(lists);
    control->setCurrentIndex(-1);
}

void WSourceCodeGenerator::PMLanguage_Open(PopupMenu* control) {
    bool ok = false;
    int defaultRow = -1;
    const QStringList languages = SourceCode::Languages(&defaultRow, &ok);
    if (!ok) throw std::runtime_error("WSourceCodeGenerator: the languages could not be read.");
    {
        const QSignalBlocker quiet(control);
        control->addItems(languages);
        control->setCurrentIndex(-1);
    }
    if (defaultRow >= 0) control->setCurrentIndex(defaultRow);  // runs PMLanguage_Change
}

void WSourceCodeGenerator::PMCommandTask_Change(PopupMenu* control) {
    const Task task = CurrentTask(control);
    if (task != Task::None) {
        {
            const QSignalBlocker quiet(m_ui.PMFormat);
            m_ui.PMFormat->clear();
            for (SourceCode::Format format : SourceCode::FormatsOf(task))
                m_ui.PMFormat->addItem(SourceCode::FormatText(format));
            m_ui.PMFormat->setCurrentIndex(-1);
        }
        SetInUse(m_ui.STMailingList, m_ui.PMMailingList, SourceCode::UsesList(task));
        SetInUse(m_ui.STLanguage, m_ui.PMLanguage, SourceCode::UsesLanguage(task));
    }
    ValidateUserInput();
}

void WSourceCodeGenerator::PMMailingList_Change(PopupMenu* /*control*/) { ValidateUserInput(); }
void WSourceCodeGenerator::PMFormat_Change(PopupMenu* /*control*/) { ValidateUserInput(); }
void WSourceCodeGenerator::PMLanguage_Change(PopupMenu* /*control*/) { ValidateUserInput(); }

void WSourceCodeGenerator::BBGenerateCode_Action(BevelButton* /*control*/) {
    // Links without the mailbox's address would lead nowhere.
    if (Settings::Text(SettingKey::SystemMailAccountAddress).isEmpty()) {
        WFeatureRequiresConfiguration::instance()->ShowMe(this, {QStringLiteral("SystemMailAccountAddress")});
        return;
    }
    const Task task = CurrentTask(m_ui.PMCommandTask);
    const QString note = SourceCode::SettingsNote(task);
    if (!note.isEmpty())
        WGenericOneButtonDialogue::instance()->ShowMe(this, SayProject::WindowImportantInformationHeadline(), note,
                                                      Say1::Okay());
    SourceCode::Choices choices;
    choices.task = task;
    choices.list = m_ui.PMMailingList->currentText();
    choices.language = m_ui.PMLanguage->currentText();
    choices.formatRow = m_ui.PMFormat->currentIndex();
    const SourceCode::Result result = SourceCode::Generate(choices);
    switch (result.outcome) {
    case SourceCode::Result::Outcome::Generated:
        ControlMaking::SetTextColour(m_ui.STStatus, kDoneText);
        m_ui.STStatus->setText(result.status);
        m_ui.TASourceCode->setPlainText(result.code);
        break;
    case SourceCode::Result::Outcome::NoFormat:
        m_ui.TASourceCode->clear();
        break;
    case SourceCode::Result::Outcome::NoMailbox:
        // The address went away while the note was open.
        WFeatureRequiresConfiguration::instance()->ShowMe(this, {QStringLiteral("SystemMailAccountAddress")});
        break;
    case SourceCode::Result::Outcome::QueryFailed:
        throw std::runtime_error("WSourceCodeGenerator: the mailing lists or languages could not be read.");
    }
}

void WSourceCodeGenerator::BBCopyToClipboard_Action(BevelButton* /*control*/) {
    // The clipboard hands plain text on as UTF-8.
    QGuiApplication::clipboard()->setText(m_ui.TASourceCode->toPlainText());
}

void WSourceCodeGenerator::BBClose_Action(BevelButton* /*control*/) { close(); }

void WSourceCodeGenerator::TASourceCode_TextChange(MyTextArea* control) {
    m_ui.BBCopyToClipboard->setEnabled(!control->toPlainText().isEmpty());
}
