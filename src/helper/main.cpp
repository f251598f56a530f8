// ondrhelper1: the file-association helper. It knows two commands and changes
// nothing; started in any other way it refuses with a message.
#include "platform/Localized.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>
#include <QTranslator>

#include <exception>

// The helper links nothing of Ondrelo: its texts are declared as the program's are (so
// that scripts/update_translations.py keeps their translation file, the helper's own),
// and looked up here in the one translation the helper installs.
QString LocalizedText(const char* owner, const char* name, const char* englishDefault, const QString& /*language*/) {
    return QCoreApplication::translate(owner, englishDefault, name);
}

namespace App {
ONDR_SAY(App, SayCommonError,
         "I'm sorry, but only my parent application can execute me. No changes have been made to your computer.")
ONDR_SAY(App, SayMailingProjectFile, "Mailing Project File")

// The command line as one text: program path and every argument.
QString CommandLineText() { return QCoreApplication::arguments().join(u' '); }

bool Contains(const QString& text, const QString& command) {
    // Plain words, searched case-insensitively and unanchored.
    QRegularExpression searcher(QRegularExpression::escape(command),
                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::InvertedGreedinessOption);
    return searcher.match(text).hasMatch();
}

int EventOpen() {
    if (Contains(CommandLineText(), QStringLiteral("-SetAssociations"))) return 0;
    if (Contains(CommandLineText(), QStringLiteral("-DeleteAssociations"))) return 0;
    QMessageBox box(QMessageBox::NoIcon, QString(), SayCommonError(), QMessageBox::Ok);
    box.exec();
    return 0;
}
}  // namespace App

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QTranslator translator;
    if (translator.load(QLocale(), QStringLiteral("ondrhelper1"), QStringLiteral("_"), QStringLiteral(":/translations")))
        QCoreApplication::installTranslator(&translator);
    try {
        return App::EventOpen();
    } catch (...) {
        // An exception that escapes ends the helper quietly.
        return 0;
    }
}
