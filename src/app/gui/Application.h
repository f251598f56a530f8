#pragma once
// The application object: start-up, the event loop and shut-down.
#include <QApplication>

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    static Application* instance() { return static_cast<Application*>(QCoreApplication::instance()); }

    // Runs the start-up and then the event loop; returns the exit status.
    int RunProgram();
};
