#include "app/Application.h"
#include "platform/FilePermissions.h"

int main(int argc, char* argv[]) {
    // Before anything is written: what the program makes is its owner's only.
    FilePermissions::RestrictNewFiles();
    Application app(argc, argv);
    return app.RunProgram();
}
