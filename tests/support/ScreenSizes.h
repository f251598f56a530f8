#pragma once
// A window test program that runs at several screen sizes: the offscreen platform reads
// its screen when the application is made, so the program runs itself once per size, as
// children side by side, each on one screen of that size (ONDRELO_TEST_SCREEN), and
// fails when any of them fails. Each child's output follows its size's heading.
#include "support/OffscreenScreens.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace ScreenSizes {
inline constexpr char kVariable[] = "ONDRELO_TEST_SCREEN";

inline QString Name(const QSize& size) { return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()); }

// The screen size this process runs at (invalid in the program that starts the children).
inline QSize Current() {
    const QList<QByteArray> parts = qgetenv(kVariable).split('x');
    return parts.size() == 2 ? QSize(parts.at(0).toInt(), parts.at(1).toInt()) : QSize();
}

// The program's main: `run` makes the application and runs the tests at one size.
inline int Main(int argc, char** argv, std::initializer_list<QSize> sizes, const std::function<int(int, char**)>& run) {
    if (const QSize size = Current(); size.isValid()) {
        OffscreenScreens screens{{"Screen", QRect(QPoint(0, 0), size)}};
        if (!screens.IsValid()) return 2;
        return run(argc, argv);
    }
    QCoreApplication starter(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    std::vector<std::unique_ptr<QProcess>> children;
    for (const QSize& size : sizes) {
        auto child = std::make_unique<QProcess>();
        child->setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kVariable), Name(size));
        child->setProcessEnvironment(environment);
        child->start(QCoreApplication::applicationFilePath(), arguments);
        children.push_back(std::move(child));
    }
    int failed = 0;
    auto size = sizes.begin();
    for (const auto& child : children) {
        // The test's own watchdog ends a child that hangs.
        const bool ended = child->waitForFinished(-1);
        const bool passed = ended && child->exitStatus() == QProcess::NormalExit && child->exitCode() == 0;
        std::printf("=== screen %s: %s\n%s\n", qPrintable(Name(*size++)), passed ? "passed" : "FAILED",
                    child->readAll().constData());
        if (!passed) ++failed;
    }
    std::fflush(stdout);
    return failed;
}
}  // namespace ScreenSizes
