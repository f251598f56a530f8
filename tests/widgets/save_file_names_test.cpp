// The save dialogs of one file type: a name typed without a suffix is written with the
// type's suffix, in the real dialog (typed offscreen) as after a chooser of a test.
#include "settings/FileTypes.h"
#include "widgets/SaveFileNames.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class SaveFileNamesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void suffixAdded_data();
    void suffixAdded();
    void typedInTheDialog_data();
    void typedInTheDialog();
};

void SaveFileNamesTest::suffixAdded_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    const QString project = FileTypes::ProjectFile().NameFilter();
    QTest::newRow("project without suffix") << project << "/a/news" << "/a/news.project";
    QTest::newRow("project with its suffix") << project << "/a/news.project" << "/a/news.project";
    QTest::newRow("project, suffix in capitals") << project << "/a/news.PROJECT" << "/a/news.PROJECT";
    QTest::newRow("name ending with a point") << project << "/a/news." << "/a/news.project";
    QTest::newRow("point in the folder only") << project << "/a.b/news" << "/a.b/news.project";
    QTest::newRow("text: its first suffix") << FileTypes::UnicodeText().NameFilter() << "/a/list" << "/a/list.txt";
    QTest::newRow("text: another of its suffixes") << FileTypes::UnicodeText().NameFilter() << "/a/list.text" << "/a/list.text";
    QTest::newRow("HTML") << FileTypes::HTMLFilter() << "/a/page" << "/a/page.htm";
    QTest::newRow("database") << FileTypes::InternalDatabase().NameFilter() << "/a/settings" << "/a/settings.db";
    QTest::newRow("two types: as chosen") << FileTypes::TextFilter() << "/a/list" << "/a/list";
    QTest::newRow("any file: as chosen") << FileTypes::AnyFileFilter() << "/a/list" << "/a/list";
    QTest::newRow("cancelled") << FileTypes::ProjectFile().NameFilter() << "" << "";
}

void SaveFileNamesTest::suffixAdded() {
    QFETCH(QString, filter);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QCOMPARE(SaveFileNames::WithTypeSuffix(chosen, filter), written);
}

// The dialog itself: a name typed into the real dialog comes back with the suffix, and a
// file saved under it is one the dialogs that filter on the type list.
void SaveFileNamesTest::typedInTheDialog_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("without suffix") << "news" << "news.project";
    QTest::newRow("with its suffix") << "old.project" << "old.project";
}

void SaveFileNamesTest::typedInTheDialog() {
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    bool typedIn = false;
    QTimer typer;
    QObject::connect(&typer, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            if (!dialog || !dialog->isVisible()) continue;
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!name) continue;
            typer.stop();
            name->setText(typed);
            typedIn = true;
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);  // as its Save button does
            return;
        }
    });
    typer.start(10);
    const QString chosen =
        SaveFileNames::ChooseSaveFile(nullptr, QStringLiteral("Save"), dir.path(), FileTypes::ProjectFile().NameFilter());
    QVERIFY(typedIn);
    QCOMPARE(chosen, QDir(dir.path()).filePath(written));
    QVERIFY(FileTypes::ProjectFile().Accepts(chosen));
}

QTEST_MAIN(SaveFileNamesTest)
#include "save_file_names_test.moc"
