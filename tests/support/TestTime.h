#pragma once
// How long the tests wait. A wait ends as soon as its condition holds; its budget only
// says when to give up and report a failure, and a busy machine (other builds, several
// test jobs) needs more of it. ONDRELO_TEST_TIME_FACTOR (a number from 1 to 100; test.sh
// raises it from the load average) stretches every budget: those of Qt Test's QTRY_*
// macros, given or default, and every budget written as TestBudget(ms). The helpers in
// tests/support take budgets as on an idle machine and stretch them themselves. The build
// puts this header ahead of every source of the tests (tests/CMakeLists.txt).
#include <QtCore/qglobal.h>
#include <QtCore/qstring.h>
#include <QtTest/qtestcase.h>

#include <climits>

inline double TestTimeFactor() {
    static const double factor = [] {
        const QString value = qEnvironmentVariable("ONDRELO_TEST_TIME_FACTOR").trimmed();
        if (value.isEmpty()) return 1.0;
        bool ok = false;
        const double parsed = value.toDouble(&ok);
        // A value that stretches nothing or nonsense would hide a typo in the setting.
        if (!ok || !(parsed >= 1.0 && parsed <= 100.0))
            qFatal("ONDRELO_TEST_TIME_FACTOR must be a number from 1 to 100, not \"%s\"", qPrintable(value));
        return parsed;
    }();
    return factor;
}

// A budget of `ms` milliseconds on an idle machine, stretched by the factor.
inline int TestBudget(int ms) { return int(qMin(double(ms) * TestTimeFactor(), double(INT_MAX / 4))); }

// Every QTRY_* macro waits through QTRY_IMPL with the budget it was given or Qt's default
// one: the same loop as Qt's, over the stretched budget.
#ifndef QTRY_IMPL
#error "Qt Test no longer waits through QTRY_IMPL: stretch the budgets of the QTRY_* macros another way"
#endif
#undef QTRY_IMPL
#define QTRY_IMPL(expr, timeout) \
    const int qt_test_step = (timeout) < 350 ? (timeout) / 7 + 1 : 50; \
    const int qt_test_timeoutValue = TestBudget(timeout); \
    { QTRY_LOOP_IMPL(expr, qt_test_timeoutValue, qt_test_step) } \
    QTRY_TIMEOUT_DEBUG_IMPL(expr, qt_test_timeoutValue, qt_test_step)
