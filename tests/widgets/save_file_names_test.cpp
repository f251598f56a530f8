// The save dialogs: a name typed without a suffix is written with the suffix of the type
// chosen (at first the filter's first), in the real dialog (typed offscreen) as after a
// chooser of a test.
#include "settings/FileTypes.h"
#include "widgets/SaveFileNames.h"

#include <QApplication>
#include <QComboBox>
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
    QTest::newRow("two types: the first one's") << FileTypes::TextFilter() << "/a/list" << "/a/list.txt";
    QTest::newRow("tab data offered first") << FileTypes::DataExchangeFilter(FileTypes::TabDelimitedData()) << "/a/exp-tab"
                                            << "/a/exp-tab.tsv";
    QTest::newRow("XML offered first") << FileTypes::DataExchangeFilter(FileTypes::XmlData()) << "/a/exp" << "/a/exp.xml";
    QTest::newRow("another type's suffix kept") << FileTypes::DataExchangeFilter(FileTypes::XmlData()) << "/a/exp.csv"
                                                << "/a/exp.csv";
    QTest::newRow("any file: as chosen") << FileTypes::AnyFileFilter() << "/a/list" << "/a/list";
    QTest::newRow("cancelled") << FileTypes::ProjectFile().NameFilter() << "" << "";
}

void SaveFileNamesTest::suffixAdded() {
    QFETCH(QString, filter);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QCOMPARE(SaveFileNames::WithTypeSuffix(chosen, filter), written);
}

// The dialog itself: a name typed into the real dialog comes back with the suffix of the
// type chosen in it (at first its first type), and a file saved under it is one the
// dialogs that filter on the type list.
void SaveFileNamesTest::typedInTheDialog_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("chosenType");  // the type the user chooses; empty: the first
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    const QString project = FileTypes::ProjectFile().NameFilter();
    const QString exchange = FileTypes::DataExchangeFilter(FileTypes::TabDelimitedData());
    QTest::newRow("without suffix") << project << "" << "news" << "news.project";
    QTest::newRow("with its suffix") << project << "" << "old.project" << "old.project";
    QTest::newRow("several types, the first") << exchange << "" << "exp-tab" << "exp-tab.tsv";
    QTest::newRow("several types, another chosen") << exchange << FileTypes::XmlData().NameFilter() << "exp" << "exp.xml";
}

void SaveFileNamesTest::typedInTheDialog() {
    QFETCH(QString, filter);
    QFETCH(QString, chosenType);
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
            if (!chosenType.isEmpty()) {
                // As the user picks it from the dialog's list of types.
                auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                const int row = types ? types->findText(chosenType) : -1;
                if (row < 0) {
                    QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);  // the test fails
                    return;
                }
                types->setCurrentIndex(row);
                Q_EMIT types->activated(row);
                Q_EMIT types->textActivated(types->currentText());
            }
            name->setText(typed);
            typedIn = true;
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);  // as its Save button does
            return;
        }
    });
    typer.start(10);
    const QString chosen = SaveFileNames::ChooseSaveFile(nullptr, QStringLiteral("Save"), dir.path(), filter);
    QVERIFY(typedIn);
    QCOMPARE(chosen, QDir(dir.path()).filePath(written));
    const QString type = chosenType.isEmpty() ? filter.section(QStringLiteral(";;"), 0, 0) : chosenType;
    QVERIFY(QDir::match(type.section(u'(', 1).chopped(1).split(u' '), QFileInfo(chosen).fileName()));
}

QTEST_MAIN(SaveFileNamesTest)
#include "save_file_names_test.moc"
