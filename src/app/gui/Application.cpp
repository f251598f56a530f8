/*
 * Names the application, then brings up translations and the log before one window, whose event
 * loop runs until its status is returned.
 */
#include "app/gui/Application.h"

#include "platform/Localized.h"
#include "storage/MyLog.h"

#include <QLabel>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Ondrelo"));
    setOrganizationName(QStringLiteral("Ondrelo"));
}

int Application::RunProgram() {
    InstallTranslations();
    MyLog::Rotate();
    MyLog::Write(QStringLiteral("Info"), QStringLiteral("Starting application. Hello :-)"));
    // Lives on the stack, so exec() has to return before this scope ends.
    QLabel window(QStringLiteral("Ondrelo"));
    window.setWindowTitle(QStringLiteral("Ondrelo"));
    window.resize(950, 600);
    window.show();
    const int status = exec();
    MyLog::Write(QStringLiteral("Info"), QStringLiteral("Goodbye."));
    return status;
}
