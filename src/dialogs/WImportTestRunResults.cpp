#include "dialogs/WImportTestRunResults.h"

#include "dialogs/WindowForm.h"
#include "windowing/WindowBuild.h"
#include "widgets/EscapeCloses.h"
#include "widgets/SingleWindow.h"
#include "widgets/WindowPlacement.h"

#include <QPointer>

namespace {
constexpr QSize kDesignSize(700, 300);
constexpr QSize kSmallestSize(400, 300);
}  // namespace

WImportTestRunResults* WImportTestRunResults::instance() {
    return SingleWindow<WImportTestRunResults>::Get([] { return new WImportTestRunResults(); });
}

WImportTestRunResults::WImportTestRunResults()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_form(WindowForm::Make(this, kDesignSize, QColor(232, 232, 232), true)),
      m_controls(m_form, kDesignSize) {
    setObjectName(QStringLiteral("WImportTestRunResults"));
    // Closed is gone: the next test run opens a new window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(SayTitle());
    WindowBuild::Build(this, m_controls, m_ui, [this] {
        // The smallest form is smaller than the design size; the controls keep their
        // anchors against the design size.
        m_form->setMinimumSize(kSmallestSize);
        setMinimumSize(kSmallestSize + (size() - kDesignSize));
        m_ui.TAImportResults->setAcceptRichText(false);
        m_ui.TAImportResults->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    });
    EscapeCloses::Install(this);
    Event_Open();
}

void WImportTestRunResults::Event_Open() {
    move(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), size()));
    setWindowTitle(WindowPlacement::PrefixedTitle(windowTitle()));
}

bool WImportTestRunResults::ShowMe(const QString& results) {
    m_ui.TAImportResults->setPlainText(results);
    show();
    raise();
    return true;
}

void WImportTestRunResults::BBAction1_Action(BevelButton* /*control*/) { close(); }
