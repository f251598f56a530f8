#pragma once
// Every test program fails the test function in which a window leaves a handler unbound.
// The binder writes each one as a warning "Unbound handler: ..."; such a warning is a
// failure of the function that caused it unless the function expects it
// (QTest::ignoreMessage). All test programs, those with a main of their own too, run
// their tests through QTest::qExec, which this header routes through the check; the build
// puts it ahead of every test source (tests/CMakeLists.txt).
#include <QtTest/qtestcase.h>

namespace QTest {
// QTest::qExec, with every unbound handler, and every finding of the window's thread
// watch, a failure.
int qExecFailingOnUnboundHandlers(QObject* testObject, int argc = 0, char** argv = nullptr);
}  // namespace QTest

#define qExec qExecFailingOnUnboundHandlers
