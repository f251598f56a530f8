#pragma once
// Runs this test program again as a child with one environment variable set (or removed),
// for tests of what a program reads from its environment at its start.
#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

struct SelfRunResult {
    bool finished = false;  // within the budget
    bool normalExit = false;
    int exitCode = -1;
    QByteArray output;  // standard output, trimmed
    QByteArray errors;  // standard error
};

// A null value removes the variable from the child's environment.
inline SelfRunResult RunSelf(const QStringList& arguments, const QString& variable, const QByteArray& value,
                             int budgetMs = 30000) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(variable);
    if (!value.isNull()) environment.insert(variable, QString::fromLatin1(value));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    SelfRunResult result;
    result.finished = child.waitForFinished(TestBudget(budgetMs));
    result.normalExit = child.exitStatus() == QProcess::NormalExit;
    result.exitCode = child.exitCode();
    result.output = child.readAllStandardOutput().trimmed();
    result.errors = child.readAllStandardError();
    return result;
}
