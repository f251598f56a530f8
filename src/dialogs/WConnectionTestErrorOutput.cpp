#include "dialogs/WConnectionTestErrorOutput.h"

#include "dialogs/WindowForm.h"
#include "platform/gui/EventBinding.h"
#include "widgets/WindowPlacement.h"

#include <QAbstractButton>
#include <QPointer>

namespace {
constexpr QSize kDesignSize(450, 300);

// clang-format off
const QList<ControlSpec> kControls = {
    {"STHeadline",     "Label",       "window", QRect(20, 13, 412, 20),   "LTR",  "WConnectionTestErrorOutput.SayHeadline",    "Server error information...", "bold", 0},
    {"TFServerInfo",   "TextField",   "window", QRect(20, 46, 412, 22),   "LTR",  "",                                          "", "readonly", 1},
    {"TAServerOutput", "TextArea",    "window", QRect(20, 80, 412, 97),   "LTRB", "",                                          "", "readonly", 2},
    {"BBAction1",      "BevelButton", "window", QRect(299, 258, 133, 22), "RB",   "Say1.Close",                                "Close", "systemsize; indent 35; icon Button_Cancel_131x20", 3},
    {"STInformation",  "Label",       "window", QRect(20, 189, 412, 70),  "LRB",  "WConnectionTestErrorOutput.SayInformation",
     "How to solve problems:\n    1. Please check your server settings.\n    2. Consult the user guide for troubleshooting tips.\n    3. Contact your service provider or our customer service.",
     "multiline; size 11", 4},
    {"MyLine1",        "MyLine",      "window", QRect(20, 34, 410, 1),    "LTR",  "",                                          "", "", 5},
};
// clang-format on

// What a mode shows and which button of the preferences window it concerns.
struct Mode {
    const char* mode;
    const char* prefix;
    const char* serverKey;
    const char* codeKey;
    const char* messageKey;
    const char* button;
    QString (*caption)(const QString&);
};

using W = WConnectionTestErrorOutput;
const Mode kModes[] = {
    {"POP3(S)", "POP3(S): ", "POPServerAddress", "POPErrorCode", "POPErrorMessage", "BBCheckConnectionPOP",
     &W::SayBBCheckConnectionPOP},
    {"SMTP(S)", "SMTP(S): ", "SMTPServerAddress", "SMTPErrorCode", "SMTPErrorMessage", "BBCheckConnectionSMTP",
     &W::SayBBCheckConnectionSMTP},
    {"CleanMailAccount", "POP3(S): ", "POPServerAddress", "POPErrorCode", "POPErrorMessage", "BBCleanMailAccount",
     &W::SayBBCleanMailAccount},
};

// The value under key as text, or the default when the key is absent.
QString Lookup(const Dictionary& test, const char* key, const QString& absent) {
    const auto it = test.constFind(QString::fromLatin1(key));
    return it == test.constEnd() ? absent : it->toString();
}
}  // namespace

WConnectionTestErrorOutput* WConnectionTestErrorOutput::instance() {
    static QPointer<WConnectionTestErrorOutput> open;
    if (!open || open->m_closed) open = new WConnectionTestErrorOutput();
    return open.data();
}

WConnectionTestErrorOutput::WConnectionTestErrorOutput()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_form(WindowForm::Make(this, kDesignSize, QColor(232, 232, 232), true)),
      m_controls(m_form, kDesignSize) {
    setObjectName(QStringLiteral("WConnectionTestErrorOutput"));
    setWindowTitle(SayTitle());
    ControlTable::Apply(m_controls, kControls);
    ControlTable::ApplyFocusOrder(this);
    TAServerOutput()->setAcceptRichText(false);
    m_unbound = EventBinding::Bind(this, m_controls);
    Event_Open();
}

void WConnectionTestErrorOutput::Event_Open() {
    move(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), size()));
    setWindowTitle(WindowPlacement::PrefixedTitle(windowTitle()));
}

void WConnectionTestErrorOutput::Fill(QWidget* parent, const QString& mode, const Dictionary& test) {
    const Mode* row = nullptr;
    for (const Mode& m : kModes)
        if (mode == QLatin1String(m.mode)) row = &m;
    if (!row) {
        TFServerInfo()->clear();
        TAServerOutput()->clear();
        return;
    }
    const QString absent = QStringLiteral("---");
    TFServerInfo()->setText(QString::fromLatin1(row->prefix) + Lookup(test, row->serverKey, QString()));
    TFServerInfo()->setCursorPosition(0);
    TAServerOutput()->setPlainText(Lookup(test, row->codeKey, absent) + QStringLiteral("\n\n") +
                                   Lookup(test, row->messageKey, absent));
    // From now on a click on that button begins a new run instead of reopening this report.
    if (parent) {
        if (auto* button = parent->findChild<QAbstractButton*>(QString::fromLatin1(row->button)))
            button->setText(row->caption(QString()));
    }
}

bool WConnectionTestErrorOutput::ShowMe(QWidget* parent, const QString& mode, const Dictionary& test) {
    Fill(parent, mode, test);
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
    deleteLater();
    return true;
}

void WConnectionTestErrorOutput::BBAction1_Action(BevelButton* /*control*/) {
    m_closed = true;
    done(QDialog::Accepted);
}
