#include "support/TestExec.h"

#include <QRegularExpression>
#include <QString>

namespace {
QtMessageHandler g_testLog = nullptr;

// Qt Test forgets the warnings it fails on after each test function, so the pattern is
// handed over again with each unbound handler, before Qt Test's own handler sees it (and
// lets it pass when the function expects it).
void FailOnUnboundHandlers(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(u"Unbound handler: "))
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Unbound handler: ")));
    // What the window's thread watch finds (support/WindowThreadWatch.h) fails it likewise.
    if (type == QtWarningMsg && message.startsWith(u"Window thread watch: "))
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Window thread watch: ")));
    g_testLog(type, context, message);
}
}  // namespace

int QTest::qExecFailingOnUnboundHandlers(QObject* testObject, int argc, char** argv) {
    qInit(testObject, argc, argv);
    // qInit installed Qt Test's message handler; this one goes in front of it for the run.
    g_testLog = qInstallMessageHandler(FailOnUnboundHandlers);
    const int failures = qRun();
    qInstallMessageHandler(g_testLog);
    qCleanup();
    return failures;
}
