/*
 * Starts a program as a child process with a controlled environment and follows it through its log
 * file. The constructor notes the log's size before the start, and each read begins from that
 * offset, so text from earlier runs stays out. Waiting for a message re-reads the log between
 * short waits on the process.
 */
#include "support/ProgramRun.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>

#include <csignal>

ProgramRun::ProgramRun(const QString& home, const QStringList& arguments, const QString& program,
                       const QStringList& unset)
    : m_home(home) {
    // A log that does not exist yet has size 0, so it is read from its start.
    m_logStart = QFileInfo(home + QStringLiteral("/System/AppLog.dat")).size();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ONDRELO_HOME"), home);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ONDRELO_NETWORK_CHECK"), QStringLiteral("1"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    // A test program run as the program stands for the program, which has no watch of the
    // window's thread (its findings there would fail nothing, and its trace of every
    // statement would not be the program's).
    environment.insert(QStringLiteral("ONDRELO_WINDOW_WATCH"), QStringLiteral("off"));
    // Removal comes last, so it can also take out a variable set above.
    for (const QString& name : unset) environment.remove(name);
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(program.isEmpty() ? QStringLiteral(ONDRELO_PATH) : program, arguments);
    m_process.waitForStarted(TestBudget(10000));
}

ProgramRun::~ProgramRun() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

QStringList ProgramRun::Lines() const {
    QFile log(m_home + QStringLiteral("/System/AppLog.dat"));
    if (!log.open(QIODevice::ReadOnly)) return {};
    // A rotation at start-up starts a new file: read it from its start then.
    if (log.size() >= m_logStart) log.seek(m_logStart);
    QStringList lines = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    return lines;
}

QStringList ProgramRun::Messages() const {
    QStringList messages;
    for (const QString& line : Lines()) {
        // The search from index 22 passes over an earlier separator: one found at 30 puts the
        // message at 33. A line without one is kept whole.
        const qsizetype second = line.indexOf(QStringLiteral(" | "), 22);
        messages << (line.size() > 22 && second > 0 ? line.mid(second + 3) : line);
    }
    return messages;
}

bool ProgramRun::WaitForLogLine(const QString& message, int timeoutMs) {
    QDeadlineTimer deadline(TestBudget(timeoutMs));
    while (!deadline.hasExpired()) {
        if (Messages().contains(message)) return true;
        // The program may write the message and end just after the check above, so the log is read
        // once more.
        if (m_process.state() == QProcess::NotRunning) return Messages().contains(message);
        m_process.waitForFinished(100);
    }
    return false;
}

bool ProgramRun::Quit(int timeoutMs) {
    // An ended process has id 0, and kill(0) would signal the test's own process group.
    if (m_process.state() == QProcess::NotRunning) return true;
    ::kill(pid_t(m_process.processId()), SIGTERM);
    return m_process.waitForFinished(TestBudget(timeoutMs));
}
