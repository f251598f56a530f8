#include "app/Application.h"
#include "htmleditorwindows/WCreateHTMLMailing.h"
#include "platform/CryptoLibrary.h"
#include "platform/FilePermissions.h"

int main(int argc, char* argv[]) {
    // Before anything uses the crypto library: its state stays until the process is gone,
    // since threads may still be inside it when main() returns.
    CryptoLibrary::KeepUntilProcessEnd();
    // Before anything is written: what the program makes is its owner's only.
    FilePermissions::RestrictNewFiles();
    // The HTML viewer shares its graphics context with the windows; set before the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The HTML editor shows large pages through a scheme of its own, known before any viewer.
    WCreateHTMLMailing::RegisterPreviewScheme();
    Application app(argc, argv);
    return app.RunProgram();
}
