// The titles that the element windows show while an element is added and while one is
// edited, in English and in German: "Ondrelo | " and the window's own add or edit title,
// as every other window of the program shows its title.
#include "elementwindows/ElementWindowHelpers.h"

#include "elementwindows/ElementWindow.h"
#include "platform/Localized.h"

#include <QtTest>

using namespace PageDocument;

// Opens one element window per data row, reads its title while it stands open and compares it with
// the row's expected text. The bench holds the editor for the whole run; init resets the shared
// state before a row, and cleanup closes the windows and takes the translation away after it. The
// title is captured by a callback registered before the modal opening and is compared only after
// the window has closed.
class WindowTitlesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void shownTitle_data();
    void shownTitle();

private:
    ElementEditorBench m_bench;
};

void WindowTitlesTest::initTestCase() { QVERIFY(m_bench.Install()); }

void WindowTitlesTest::init() { ElementEditorBench::Reset(); }

void WindowTitlesTest::cleanup() {
    m_bench.CloseAll();
    // Without this a German row would leave its translation installed, and a following English row
    // would read German titles.
    RemoveTranslations();
}

void WindowTitlesTest::shownTitle_data() {
    QTest::addColumn<QString>("language");  // "" English
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("edit");  // edit Element1, else add one
    QTest::addColumn<QString>("title");
    struct Row {
        const char* name;
        int kind;
        const char* add;
        const char* edit;
        const char* addGerman;
        const char* editGerman;
    };
    const Row rows[] = {
        {"headline", Headline, "Add Headline", "Edit Headline", "Überschrift hinzufügen", "Überschrift bearbeiten"},
        {"content", Content, "Add Content", "Edit Content", "Inhalt hinzufügen", "Inhalt bearbeiten"},
        {"picture", Picture, "Add Picture", "Edit Picture", "Bild hinzufügen", "Bild bearbeiten"},
        {"gallery", Gallery, "Add Picture Gallery", "Edit Picture Gallery", "Bildergalerie hinzufügen",
         "Bildergalerie bearbeiten"},
        {"hyperlink", Hyperlink, "Add Hyperlink", "Edit Hyperlink", "Hyperlink hinzufügen", "Hyperlink bearbeiten"},
        {"form", Form, "Add Form", "Edit Form", "Formular hinzufügen", "Formular bearbeiten"},
        {"space", Space, "Add Space", "Edit Space", "Abstand hinzufügen", "Abstand bearbeiten"},
        {"source", Source, "Add Own Source Code", "Edit Own Source Code", "Eigenen Quelltext hinzufügen",
         "Eigenen Quelltext bearbeiten"},
    };
    // Eight kinds in two modes and two languages give 32 rows, named for instance "headline add"
    // and "headline edit German". The language stays empty for English, which tells the test to
    // install nothing.
    for (const Row& row : rows) {
        for (bool edit : {false, true}) {
            const QByteArray mode = edit ? " edit" : " add";
            QTest::newRow(QByteArray(row.name) + mode) << QString() << row.kind << edit
                                                      << "Ondrelo | " + QString::fromUtf8(edit ? row.edit : row.add);
            QTest::newRow(QByteArray(row.name) + mode + " German")
                << QStringLiteral("de") << row.kind << edit
                << "Ondrelo | " + QString::fromUtf8(edit ? row.editGerman : row.addGerman);
        }
    }
}

void WindowTitlesTest::shownTitle() {
    QFETCH(QString, language);
    QFETCH(int, kind);
    QFETCH(bool, edit);
    QFETCH(QString, title);
    // The language is set before the editor is asked for, so that the element window opens under
    // it. The count must be above zero: a translation that loads no text would otherwise show up
    // only as a wrong title.
    if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
    WCreateHTMLMailing* editor = m_bench.Editor();
    if (edit) AppendElement(editor->PageContents, NewElement(kind, 1));
    QString shown;
    // The callback has to be in place before the opening, which returns only once the modal window
    // is closed. If no window of this type appears, shown stays empty and the comparison below
    // fails.
    WhenShown<ElementWindow>([&shown](ElementWindow* window) {
        shown = window->windowTitle();
        ForceClose(window);
    });
    // Number 1 edits the element appended above, while 0 adds a new one.
    editor->OpenElementWindow(kind, edit ? 1 : 0);
    QCOMPARE(shown, title);
}

QTEST_MAIN(WindowTitlesTest)
#include "window_titles_test.moc"
