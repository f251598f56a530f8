#pragma once
// The child of a test that runs the real program: the test program, started again with an
// argument of its own, runs the application exactly as Ondrelo's main does and hands its
// main window to the test once the window shows.
#include "app/Application.h"
#include "mainwindow/WMain.h"

#include <QTimer>

#include <functional>

inline int RunAsProgram(char* name, const std::function<void(WMain*)>& shown) {
    Application::PrepareProcess();
    int argc = 1;
    char* argv[] = {name, nullptr};
    Application app(argc, argv);
    QTimer starter;
    starter.setInterval(50);
    QObject::connect(&starter, &QTimer::timeout, [&starter, &shown] {
        WMain* window = WMain::openWindow();
        if (!window || !window->isVisible()) return;
        starter.stop();
        shown(window);
    });
    starter.start();
    return app.RunProgram();
}
