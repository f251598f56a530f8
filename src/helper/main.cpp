// ondrhelper1: the file-association helper. It knows two commands and changes
// nothing; started in any other way it refuses with a message.
#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>
#include <QTranslator>

#include <exception>

namespace App {
QString SayCommonError(const QString& = QString()) {
    return QCoreApplication::translate(
        "App",
        "I'm sorry, but only my parent application can execute me. No changes have been made to your computer.",
        "SayCommonError");
}
QString SayMailingProjectFile(const QString& = QString()) {
    return QCoreApplication::translate("App", "Mailing Project File", "SayMailingProjectFile");
}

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
