#include "dialogs/WImportTestRunResults.h"

#include "dialogs/WindowForm.h"
#include "platform/gui/EventBinding.h"
#include "widgets/WindowPlacement.h"

#include <QPointer>

namespace {
constexpr QSize kDesignSize(700, 300);
constexpr QSize kSmallestSize(400, 300);

// clang-format off
const QList<ControlSpec> kControls = {
    {"STHeadline",      "Label",       "window", QRect(20, 13, 662, 20),   "LTR",  "WImportTestRunResults.SayHeadline", "Import test run - results...", "bold", 0},
    {"BBAction1",       "BevelButton", "window", QRect(549, 258, 133, 22), "RB",   "Say1.Close",                        "Close", "systemsize; indent 35; icon Button_Cancel_131x20", 3},
    {"TAImportResults", "TextArea",    "window", QRect(20, 46, 662, 200),  "LTRB", "",                                  "", "readonly", 1},
    {"MyLine1",         "MyLine",      "window", QRect(20, 34, 660, 1),    "LTR",  "",                                  "", "", 4},
    {"LNote",           "Label",       "window", QRect(20, 260, 517, 20),  "LRB",  "WImportTestRunResults.SayLNote",
     "This list contains the first 100 found entries (see status window for details).", "size 11", 2},
};
// clang-format on

QPointer<WImportTestRunResults>& OpenWindow() {
    static QPointer<WImportTestRunResults> open;
    return open;
}
}  // namespace

WImportTestRunResults* WImportTestRunResults::instance() {
    QPointer<WImportTestRunResults>& open = OpenWindow();
    if (!open) open = new WImportTestRunResults();
    return open.data();
}

WImportTestRunResults::WImportTestRunResults()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_form(WindowForm::Make(this, kDesignSize, QColor(232, 232, 232), true)),
      m_controls(m_form, kDesignSize) {
    setObjectName(QStringLiteral("WImportTestRunResults"));
    // Closed is gone: the next test run opens a new window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(SayTitle());
    ControlTable::Apply(m_controls, kControls);
    ControlTable::ApplyFocusOrder(this);
    // The smallest form is smaller than the design size; the controls keep their
    // anchors against the design size.
    m_form->setMinimumSize(kSmallestSize);
    setMinimumSize(kSmallestSize + (size() - kDesignSize));
    TAImportResults()->setAcceptRichText(false);
    TAImportResults()->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_unbound = EventBinding::Bind(this, m_controls);
    Event_Open();
}

void WImportTestRunResults::Event_Open() {
    move(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), size()));
    setWindowTitle(WindowPlacement::PrefixedTitle(windowTitle()));
}

bool WImportTestRunResults::ShowMe(const QString& results) {
    TAImportResults()->setPlainText(results);
    show();
    raise();
    return true;
}

void WImportTestRunResults::BBAction1_Action(BevelButton* /*control*/) { close(); }
