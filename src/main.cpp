/*
 * Prepares the process before the application object exists, then runs it.
 */
#include "app/Application.h"

int main(int argc, char* argv[]) {
    Application::PrepareProcess();
    Application app(argc, argv);
    return app.RunProgram();
}
