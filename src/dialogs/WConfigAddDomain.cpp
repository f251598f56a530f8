#include "dialogs/WConfigAddDomain.h"

#include "dialogs/WindowForm.h"
#include "platform/gui/EventBinding.h"
#include "widgets/WindowPlacement.h"

#include <QKeyEvent>
#include <QPointer>

namespace {
constexpr QSize kDesignSize(450, 165);

// clang-format off
const QList<ControlSpec> kControls = {
    {"LHeadline",     "Label",       "window", QRect(20, 13, 412, 20),  "LT", "WConfigAddDomain.SayHeadline",      "Provide a (partial) domain name being declined...", "bold", 0},
    {"STRecordLabel", "Label",       "window", QRect(20, 47, 412, 20),  "LT", "WConfigAddDomain.SaySTRecordLabel", "Domain or string (partial domain)",                 "selectable", 1},
    {"TFListEntry",   "TextField",   "window", QRect(20, 68, 412, 22),  "LT", "",                                  "",                                                  "", 2},
    {"BBAction1",     "BevelButton", "window", QRect(20, 123, 267, 22), "LT", "WConfigAddDomain.SayBBAddEntry",    "Add entry",                                         "disabled; systemsize; bold; indent 30; icon Button_Choice_265x20", 3},
    {"BBAction2",     "BevelButton", "window", QRect(299, 123, 133, 22), "LT", "Say1.Cancel",                      "Cancel",                                            "systemsize; indent 35; icon Button_Cancel_131x20", 4},
    {"MyLine1",       "MyLine",      "window", QRect(20, 34, 410, 1),   "LT", "",                                  "",                                                  "", 5},
};
// clang-format on
}  // namespace

WConfigAddDomain* WConfigAddDomain::instance() {
    static QPointer<WConfigAddDomain> open;
    if (!open || open->m_closed) open = new WConfigAddDomain();
    return open.data();
}

WConfigAddDomain::WConfigAddDomain()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_form(WindowForm::Make(this, kDesignSize, QColor(232, 232, 232), false)),
      m_controls(m_form, kDesignSize) {
    setObjectName(QStringLiteral("WConfigAddDomain"));
    setWindowTitle(SayTitle());
    ControlTable::Apply(m_controls, kControls);
    ControlTable::ApplyFocusOrder(this);
    TFListEntry()->setFocus();
    m_unbound = EventBinding::Bind(this, m_controls);
    Event_Open();
}

void WConfigAddDomain::Event_Open() {
    move(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), size()));
    setWindowTitle(WindowPlacement::PrefixedTitle(windowTitle()));
}

void WConfigAddDomain::TFListEntry_TextChange(TextField* control) {
    // Any text counts, blanks too: the dialog does not judge what a domain looks like.
    BBAction1()->setEnabled(!control->text().isEmpty());
}

void WConfigAddDomain::BBAction1_Action(BevelButton* /*control*/) { Answer(TFListEntry()->text()); }

void WConfigAddDomain::BBAction2_Action(BevelButton* /*control*/) { Answer(QStringLiteral("*2")); }

void WConfigAddDomain::Answer(const QVariant& answer) {
    UserInput = answer;
    m_closed = true;
    done(QDialog::Accepted);
}

void WConfigAddDomain::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (BBAction1()->isEnabled()) BBAction1()->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Escape and any other way of dismissing the dialog mean Cancel.
void WConfigAddDomain::reject() { BBAction2()->click(); }

QVariant WConfigAddDomain::ShowMe(QWidget* parent) {
    const QPoint position = pos();
    if (parent) {
        setParent(parent, windowFlags());
        setWindowModality(Qt::WindowModal);
    } else {
        setWindowModality(Qt::ApplicationModal);
    }
    move(position);
    exec();
    m_closed = true;
    const QVariant answer = UserInput;
    deleteLater();
    return answer;
}
