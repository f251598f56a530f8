#pragma once
// A window test program that runs at several screen sizes: the offscreen platform reads
// its screen when the application is made, so the program runs itself once per size, as
// children side by side, each on one screen of that size (ONDRELO_TEST_SCREEN), and
// fails when any of them fails. Each child's output follows its size's heading. A program
// whose windows must be built in each interface language runs once per size and language
// (ONDRELO_TEST_LANGUAGE; Language() tells the child's).
#include "platform/Localized.h"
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
inline constexpr char kLanguageVariable[] = "ONDRELO_TEST_LANGUAGE";

inline QString Name(const QSize& size) { return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()); }

// The screen size this process runs at (invalid in the program that starts the children).
inline QSize Current() {
    const QList<QByteArray> parts = qgetenv(kVariable).split('x');
    return parts.size() == 2 ? QSize(parts.at(0).toInt(), parts.at(1).toInt()) : QSize();
}

// The interface language code this process runs its windows in (empty: English).
inline QString Language() { return qEnvironmentVariable(kLanguageVariable); }
// Installs that language's translations, once the application is made and before any
// window is; false when they cannot be loaded.
inline bool InstallLanguage() { return Language().isEmpty() || InstallTranslations(Language()) > 0; }

// The program's main: `run` makes the application and runs the tests at one size (and
// in one of the languages, empty for English).
inline int Main(int argc, char** argv, std::initializer_list<QSize> sizes, const std::function<int(int, char**)>& run,
                std::initializer_list<const char*> languages = {""}) {
    if (const QSize size = Current(); size.isValid()) {
        OffscreenScreens screens{{"Screen", QRect(QPoint(0, 0), size)}};
        if (!screens.IsValid()) return 2;
        return run(argc, argv);
    }
    QCoreApplication starter(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    std::vector<std::unique_ptr<QProcess>> children;
    QStringList headings;
    for (const QSize& size : sizes)
        for (const char* language : languages) {
            auto child = std::make_unique<QProcess>();
            child->setProcessChannelMode(QProcess::MergedChannels);
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(kVariable), Name(size));
            environment.insert(QString::fromLatin1(kLanguageVariable), QString::fromLatin1(language));
            child->setProcessEnvironment(environment);
            child->start(QCoreApplication::applicationFilePath(), arguments);
            children.push_back(std::move(child));
            headings << Name(size) + (*language ? QStringLiteral(" ") + QString::fromLatin1(language) : QString());
        }
    int failed = 0;
    auto heading = headings.cbegin();
    for (const auto& child : children) {
        // The test's own watchdog ends a child that hangs.
        const bool ended = child->waitForFinished(-1);
        const bool passed = ended && child->exitStatus() == QProcess::NormalExit && child->exitCode() == 0;
        std::printf("=== screen %s: %s\n%s\n", qPrintable(*heading++), passed ? "passed" : "FAILED",
                    child->readAll().constData());
        if (!passed) ++failed;
    }
    std::fflush(stdout);
    return failed;
}
}  // namespace ScreenSizes
