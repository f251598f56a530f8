#pragma once
// Runs the built Ondrelo program offscreen with a given base folder, as a user would,
// and reads its log. Its time-outs are as on an idle machine; it stretches them by the
// test time factor (support/TestTime.h).
#include <QProcess>
#include <QString>
#include <QStringList>

class ProgramRun {
public:
    // Runs the program given (the built Ondrelo when empty) with the arguments, the
    // variables named in `unset` taken out of its environment.
    explicit ProgramRun(const QString& home, const QStringList& arguments = {}, const QString& program = {},
                        const QStringList& unset = {});
    ~ProgramRun();

    // Waits until the current log holds a line whose message is `message` (after the
    // position the log had when the run started). False after the time-out.
    bool WaitForLogLine(const QString& message, int timeoutMs = 60000);
    // Asks the program to quit the way the system does (SIGTERM) and waits for its end.
    bool Quit(int timeoutMs = 60000);
    bool IsRunning() const { return m_process.state() != QProcess::NotRunning; }
    int ExitCode() const { return m_process.exitCode(); }
    // The messages (without date, time and type) written since this run started.
    QStringList Messages() const;
    // The whole lines (date, time, type, message) written since this run started.
    QStringList Lines() const;
    QProcess& Process() { return m_process; }

private:
    QString m_home;
    qint64 m_logStart = 0;
    QProcess m_process;
};
