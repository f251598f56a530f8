// The system's file dialogs, opened as the program opens them (the real dialogs,
// offscreen), carry the program's prefix before the framework's words for their kind,
// in English and in German: the import's and the HTML import's open dialogs, the
// export's and the copies' save dialog and the folder dialog.
#include "bodyhelpers/BodyChoices.h"
#include "dialogs/FolderChoice.h"
#include "pages/dataexchange/DataExchangeFiles.h"
#include "platform/Localized.h"
#include "widgets/SaveFileNames.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

using DialogOpening = std::function<void(const QString& folder)>;
Q_DECLARE_METATYPE(DialogOpening)

namespace {
// Opens a dialog through open and gives the title it showed, leaving it through Cancel.
QString TitleOf(const std::function<void()>& open) {
    QString title;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            if (!dialog || !dialog->isVisible()) continue;
            look.stop();
            title = dialog->windowTitle();
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
            return;
        }
    });
    look.start(10);
    open();
    return title;
}
}  // namespace

class FileDialogTitlesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase() { RemoveTranslations(); }
    void titled_data();
    void titled();

private:
    QTemporaryDir m_dir;
};

void FileDialogTitlesTest::titled_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("kind");  // the framework's caption of the dialog's kind
    QTest::addColumn<DialogOpening>("open");
    using Open = DialogOpening;
    const Open importFile = [](const QString& folder) { DataExchangeFiles::Choose(nullptr, false, folder, QString()); };
    const Open exportFile = [](const QString& folder) {
        DataExchangeFiles::Choose(nullptr, true, folder, QStringLiteral("Text (*.txt)"));
    };
    const Open htmlFile = [](const QString& folder) {
        BodyChoices::ChooseHtmlFile(nullptr, folder, QStringLiteral("HTML (*.html)"));
    };
    const Open saveCopy = [](const QString& folder) {
        SaveFileNames::ChooseSaveFile(nullptr, QString(), folder, QStringLiteral("Text (*.txt)"));
    };
    const Open folder = [](const QString& start) { FolderChoice()(nullptr, start); };
    for (const char* language : {"en", "de"}) {
        const QString code = QLatin1String(language);
        QTest::addRow("%s import", language) << code << "Open" << importFile;
        QTest::addRow("%s export", language) << code << "Save As" << exportFile;
        QTest::addRow("%s html import", language) << code << "Open" << htmlFile;
        QTest::addRow("%s copy", language) << code << "Save As" << saveCopy;
        QTest::addRow("%s folder", language) << code << "Find Directory" << folder;
    }
}

void FileDialogTitlesTest::titled() {
    QFETCH(QString, language);
    QFETCH(QString, kind);
    QFETCH(DialogOpening, open);
    RemoveTranslations();
    if (language != u"en") QVERIFY(InstallTranslations(language) > 0);
    const QByteArray english = kind.toLatin1();
    const QString words = QCoreApplication::translate("QFileDialog", english.constData());
    // In German the framework's own words, not the English ones.
    QCOMPARE(words == kind, language == u"en");
    QVERIFY(m_dir.isValid());
    const QString title = TitleOf([&] { open(m_dir.path()); });
    QCOMPARE(title, QStringLiteral("Ondrelo | ") + words);
}

QTEST_MAIN(FileDialogTitlesTest)
#include "file_dialog_titles_test.moc"
