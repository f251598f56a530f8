#include "app/Application.h"
#include "platform/FilePermissions.h"

int main(int argc, char* argv[]) {
    // Before anything is written: what the program makes is its owner's only.
    FilePermissions::RestrictNewFiles();
    // The HTML viewer shares its graphics context with the windows; set before the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    Application app(argc, argv);
    return app.RunProgram();
}
