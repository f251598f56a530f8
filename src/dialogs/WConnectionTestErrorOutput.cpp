/*
 * Reports a failed connection test in two read-outs, the server tried and the error. ShowMe first
 * has Fill turn the mode and the result into text, then runs the window modally and schedules it
 * for deletion. A report is shown once: m_closed makes instance() build a new one afterwards.
 */
#include "dialogs/WConnectionTestErrorOutput.h"

#include "dialogs/WindowForm.h"
#include "transport/ConnectionFailures.h"
#include "windowing/WindowBuild.h"
#include "widgets/ModalWindows.h"
#include "widgets/SingleWindow.h"
#include "widgets/WindowPlacement.h"

#include <QPointer>

namespace {
constexpr QSize kDesignSize(450, 300);

// What a mode shows.
struct Mode {
    const char* mode;
    const char* prefix;
};

// Emptying the mailbox has its own mode but shares the POP3(S) prefix. A mode missing here leaves
// the report blank.
const Mode kModes[] = {
    {"POP3(S)", "POP3(S): "},
    {"SMTP(S)", "SMTP(S): "},
    {"CleanMailAccount", "POP3(S): "},
};
}  // namespace

WConnectionTestErrorOutput* WConnectionTestErrorOutput::instance() {
    return SingleWindow<WConnectionTestErrorOutput>::Get(
        [](const WConnectionTestErrorOutput& open) { return open.m_closed; },
        [] { return new WConnectionTestErrorOutput(); });
}

WConnectionTestErrorOutput::WConnectionTestErrorOutput()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_form(WindowForm::Make(this, kDesignSize, QColor(232, 232, 232), true)),
      m_controls(m_form, kDesignSize) {
    setObjectName(QStringLiteral("WConnectionTestErrorOutput"));
    setWindowTitle(SayTitle());
    WindowBuild::Build(this, m_controls, m_ui, [this] { m_ui.TAServerOutput->setAcceptRichText(false); });
    Event_Open();
}

void WConnectionTestErrorOutput::Event_Open() {
    move(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), size()));
    setWindowTitle(WindowPlacement::PrefixedTitle(windowTitle()));
}

// Mode "CleanMailAccount" with server "mx" gives "POP3(S): mx"; a failure with code 7 gives "Error
// code: 7" in English, a blank line, then the message. The output is set as plain text, so markup
// in a server's message appears as typed.
void WConnectionTestErrorOutput::Fill(const QString& mode, const ConnectionTestResult& test) {
    const Mode* row = nullptr;
    for (const Mode& m : kModes)
        if (mode == QLatin1String(m.mode)) row = &m;
    if (!row) {
        m_ui.TFServerInfo->clear();
        m_ui.TAServerOutput->clear();
        return;
    }
    // A run that failed without a known cause (a lost network) shows dashes.
    const QString absent = QStringLiteral("---");
    const std::optional<ConnectionFailure>& failure = test.failure;
    m_ui.TFServerInfo->setText(QString::fromLatin1(row->prefix) + test.server);
    // Setting the text leaves the cursor at its end; moving it back shows a long entry from its
    // start.
    m_ui.TFServerInfo->setCursorPosition(0);
    // The run keeps the transport's words in English, as the log does; shown, they are
    // in the user's language.
    m_ui.TAServerOutput->setPlainText(SayErrorCode().arg(failure ? QString::number(failure->code) : absent) +
                                      QStringLiteral("\n\n") +
                                      ConnectionFailures::Shown(failure ? failure->message : absent));
}

bool WConnectionTestErrorOutput::ShowMe(QWidget* parent, const QString& mode, const ConnectionTestResult& test) {
    Fill(mode, test);
    const QPoint position = pos();
    ModalWindows::Within(this, parent);
    move(position);
    exec();
    // Repeats what the button does, for a window that closed without it.
    m_closed = true;
    deleteLater();
    return true;
}

void WConnectionTestErrorOutput::BBAction1_Action(BevelButton* /*control*/) {
    m_closed = true;
    done(QDialog::Accepted);
}
