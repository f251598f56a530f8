// The texts of the six element layout dialogs as a user sees them, in English and in
// German: each dialog is opened from its element window's layout button, and its title,
// every label, button and check box caption, every pop-up menu entry and every field
// text must be the table's, no more and no fewer.
#include "ElementWindowHelpers.h"

#include "elementwindows/ElementWindow.h"
#include "platform/Localized.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>

namespace {
// The dialogs, one bit each.
enum Dialog : int {
    // The values are powers of two, so a table row can name several dialogs in one number:
    // Headline | Content | Hyperlink is 1 + 2 + 4 = 7. A further dialog needs the next free power
    // and a place in Every.
    Headline = 1,
    Content = 2,
    Hyperlink = 4,
    Picture = 8,
    Gallery = 16,
    Form = 32,
    Block = Picture | Gallery | Form,
    // Comes to 7 + 56 = 63, all six bits set, so a row marked with it is expected whichever dialog
    // is being compared.
    Every = Headline | Content | Hyperlink | Block,
};

// Ties a dialog's bit, which selects rows of the table, to the element kind that OpenElementWindow
// takes; the two number ranges are unrelated and must not be swapped.
struct Opened {
    Dialog dialog;
    int kind;  // the element kind whose window opens it
    // Names the dialog in failure messages; it takes no part in the comparison.
    const char* name;
};
// The plain names are the bits above, while the kinds need their PageDocument qualifier because
// both enumerations use the same words.
const Opened kDialogs[] = {
    {Headline, PageDocument::Headline, "headline"},   {Content, PageDocument::Content, "content"},
    {Hyperlink, PageDocument::Hyperlink, "hyperlink"}, {Picture, PageDocument::Picture, "picture"},
    {Gallery, PageDocument::Gallery, "gallery"},       {Form, PageDocument::Form, "form"},
};

// What the dialogs show: the control ("title" the window title, "Menu#2" a pop-up
// menu's third entry), its text in English and in German, and the dialogs that show it.
struct Shown {
    // Has to equal the key that TextsOf builds from the widget's object name; "title" stands for
    // no widget.
    const char* control;
    const char* english;
    const char* german;
    // An or of Dialog bits, hence an int. Where a control has several rows, as "title" and
    // CBFullyJustifiedText do, their bits must not overlap, or the later row would replace the
    // earlier one in Expected.
    int dialogs;
};
// The gallery dialog carries the picture dialog's title, so one row serves both with 8 | 16 = 24.
const Shown kShown[] = {
    {"title", "Ondrelo | Headline - Element Layout", "Ondrelo | Überschrift - Element-Layout", Headline},
    {"title", "Ondrelo | Content - Element Layout", "Ondrelo | Inhalt - Element-Layout", Content},
    {"title", "Ondrelo | Hyperlink - Element Layout", "Ondrelo | Hyperlink - Element-Layout", Hyperlink},
    {"title", "Ondrelo | Picture - Element Layout", "Ondrelo | Bild - Element-Layout", Picture | Gallery},
    {"title", "Ondrelo | Form - Element Layout", "Ondrelo | Formular - Element-Layout", Form},
    {"BBCancel", "Cancel", "Abbrechen", Every},
    {"BBColumnLayoutRuleColour", "Line colour", "Linienfarbe", Content},
    {"BBElementBackgroundColour", "Background colour", "Hintergrundfarbe", Every},
    {"BBElementFrameColour", "Frame colour", "Rahmenfarbe", Every},
    {"BBSave", "Proceed", "Fortfahren", Every},
    {"CBColumnLayoutShowRule", "Show rule between columns", "Trennlinie zwischen den Spalten anzeigen", Content},
    {"CBDrawElementFrame", "Draw a frame around the element", "Einen Rahmen um das Element zeichnen", Every},
    {"CBElementBackgroundTransparent", "Transparent", "Transparent", Every},
    {"CBFullyJustifiedText", "Use fully justified text (default: as set on element window)", "Blocksatz verwenden (sonst wie im Elementfenster)", Headline | Hyperlink},
    {"CBFullyJustifiedText", "Use fully justified text (default: left-aligned text)", "Blocksatz verwenden (Standard: linksbündiger Text)", Content},
    {"LColumnLayout", "Text Formatting", "Textformatierung", Headline | Content | Hyperlink},
    {"LColumnLayoutGap", "Column gap:", "Abstand:", Content},
    {"LColumnLayoutNumber", "# of columns:", "Anzahl Spalten:", Content},
    {"LColumnLayoutRuleWidth", "Line width:", "Linienstärke:", Content},
    {"LDimensions", "Element Dimensions", "Element-Abmessungen", Every},
    {"LElementBackground", "Element Background", "Element-Hintergrund", Every},
    {"LElementBackgroundPosition", "Image position", "Bildposition", Every},
    {"LElementBackgroundURL", "Background image URL", "URL des Hintergrundbildes", Every},
    {"LElementHeight", "Min. height:", "Min. Höhe:", Every},
    {"LElementHeightNote", "in pixels (auto: content-specific)", "in Pixeln (autom.: je nach Inhalt)", Every},
    {"LElementWidth", "Width:", "Breite:", Every},
    {"LElementWidthNote", "% based upon page width", "% bezogen auf die Seitenbreite", Every},
    {"LFrame", "Element Frame", "Element-Rahmen", Every},
    {"LFrameRadiusBottomLeft", "Radius 3:", "Radius 3:", Every},
    {"LFrameRadiusBottomRight", "Radius 4:", "Radius 4:", Every},
    {"LFrameRadiusTopLeft", "Radius 1:", "Radius 1:", Every},
    {"LFrameRadiusTopRight", "Radius 2:", "Radius 2:", Every},
    {"LFrameThickness", "Thickness:", "Stärke:", Every},
    {"LInnerSpace", "Padding (space between element frame and content)", "Innenabstand (zwischen Rahmen und Inhalt)", Every},
    {"LInnerSpaceLeftRight", "Left/Right:", "Links/Rechts:", Every},
    {"LInnerSpaceTopBottom", "Top/Bottom:", "Oben/Unten:", Every},
    {"LOuterSpace", "Margin (space between this and other elements)", "Außenabstand (zwischen diesem und anderen Elementen)", Every},
    {"LOuterSpaceTopBottom", "Top/Bottom:", "Oben/Unten:", Every},
    {"PMElementBackgroundPosition#0", "Tiled order (starting from top-left)", "Gekachelt", Every},
    {"PMElementBackgroundPosition#1", "Repeat horizontally (starting from top-left)", "Waagerecht wiederholt", Every},
    {"PMElementBackgroundPosition#2", "Repeat vertically (starting from top-left)", "Senkrecht wiederholt", Every},
    {"PMElementBackgroundPosition#3", "Top-left", "Oben links", Every},
    {"PMElementBackgroundPosition#4", "Top-right", "Oben rechts", Every},
    {"PMElementBackgroundPosition#5", "Bottom-left", "Unten links", Every},
    {"PMElementBackgroundPosition#6", "Bottom-right", "Unten rechts", Every},
    {"PMElementBackgroundPosition#7", "center (horizontally and vertically)", "Zentriert", Every},
    {"PMHorizontalAlignment#0", "Horizontally left aligned", "Links ausgerichtet", Every},
    {"PMHorizontalAlignment#1", "Horizontally center", "Horizontal zentriert", Every},
    {"PMHorizontalAlignment#2", "Horizontally right aligned", "Rechts ausgerichtet", Every},
    {"TFElementBackgroundURL", "http://", "http://", Every},
    {"TFElementHeight", "Auto", "autom.", Every},
};

// Every text the dialog shows, by control.
QMap<QString, QString> TextsOf(WHTMLElementLayout* dialog) {
    QMap<QString, QString> texts;
    texts.insert(QStringLiteral("title"), dialog->windowTitle());
    // The search is recursive, so controls nested in group or form widgets are found too.
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        // Without an object name there is no key to look up in the table.
        if (name.isEmpty()) continue;
        // A widget takes just the first branch that fits its class; push buttons and check boxes
        // both arrive in the QAbstractButton branch.
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // A label without text has nothing to translate, and an entry for it would be reported
            // as one the table doesn't know.
            if (!label->text().isEmpty()) texts.insert(name, label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (!button->text().isEmpty()) texts.insert(name, button->text());
        } else if (auto* menu = qobject_cast<QComboBox*>(widget)) {
            // Entries are numbered from 0, so a menu with one entry too many yields a key without
            // a row and one too few leaves a row unmatched.
            for (int i = 0; i < menu->count(); ++i) texts.insert(name + u'#' + QString::number(i), menu->itemText(i));
        } else if (auto* field = qobject_cast<QLineEdit*>(widget)) {
            // A field's words, not its numbers.
            if (field->text().contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
                texts.insert(name, field->text());
        }
    }
    return texts;
}

// The table's texts of the dialog in the language.
QMap<QString, QString> Expected(Dialog dialog, bool german) {
    QMap<QString, QString> texts;
    // For Gallery (16) the title row with 24 passes, as 24 & 16 is not zero, while the Form row
    // with 32 is passed over. The literals are read as UTF-8 because of the umlauts and the
    // eszett.
    for (const Shown& row : kShown)
        if (row.dialogs & dialog) texts.insert(QString::fromUtf8(row.control), QString::fromUtf8(german ? row.german : row.english));
    return texts;
}
}  // namespace

class LayoutTextsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void everyDialogShowsItsTexts_data();
    void everyDialogShowsItsTexts();

private:
    // One bench serves both languages and all six dialogs, so whatever a row changes has to be
    // undone in cleanup.
    ElementEditorBench m_bench;
};

// Qt Test runs no test function when this fails, so the tests can rely on an installed bench.
void LayoutTextsTest::initTestCase() { QVERIFY(m_bench.Install()); }

// Runs after each language row, even a failed one, which keeps the German texts out of whatever
// follows.
void LayoutTextsTest::cleanup() {
    m_bench.CloseAll();
    RemoveTranslations();
    // Lets events still queued by the closing and the language change be handled before the next
    // row.
    QCoreApplication::processEvents();
}

void LayoutTextsTest::everyDialogShowsItsTexts_data() {
    QTest::addColumn<bool>("german");
    QTest::newRow("English") << false;
    QTest::newRow("German") << true;
}

void LayoutTextsTest::everyDialogShowsItsTexts() {
    QFETCH(bool, german);
    // Has to come before any window is opened, since the texts are read from windows created
    // afterwards. Without a positive result the row ends here rather than listing nearly every
    // text as wrong.
    if (german) QVERIFY(InstallTranslations(QStringLiteral("de")) > 0);
    WCreateHTMLMailing* editor = m_bench.Editor();
    // Collected over all six dialogs and judged once at the end, so a single run lists every
    // deviation.
    QStringList differences;
    for (const Opened& opened : kDialogs) {
        QMap<QString, QString> shown;
        // Both handlers are registered before the call that brings up their window: this one
        // before OpenElementWindow, the inner one before the click on the layout button.
        WhenShown<ElementWindow>([&](ElementWindow* window) {
            WhenShown<WHTMLElementLayout>([&](WHTMLElementLayout* dialog) {
                // The texts are read while the dialog is still open; cancelling then leaves the
                // element alone.
                shown = TextsOf(dialog);
                dialog->ui().BBCancel->click();
            });
            // Looked up by object name because the handler sees just the common base class of the
            // six element windows.
            auto* adjust = window->findChild<QAbstractButton*>(QStringLiteral("BBAdjustLayout"));
            QVERIFY(adjust);
            adjust->click();
            ForceClose(window);
        });
        editor->OpenElementWindow(opened.kind, 0);
        // The entry would otherwise still be set when the next dialog's element window opens.
        App().DataExchange.remove(QStringLiteral("ForcedQuit"));
        QVERIFY2(!shown.isEmpty(), opened.name);
        const QMap<QString, QString> expected = Expected(opened.dialog, german);
        // value() gives an empty string for an unknown key, so an empty title or menu entry would
        // pass the text comparison; the contains() test catches it.
        for (auto it = shown.cbegin(); it != shown.cend(); ++it)
            if (expected.value(it.key()) != it.value() || !expected.contains(it.key()))
                differences << QStringLiteral("%1 %2 shows \"%3\" instead of \"%4\"")
                                   .arg(QLatin1String(opened.name), it.key(), it.value(), expected.value(it.key()));
        // The opposite direction: table rows whose control is absent or shows no text.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            if (!shown.contains(it.key()))
                differences << QStringLiteral("%1 %2 lacks \"%3\"").arg(QLatin1String(opened.name), it.key(), it.value());
    }
    // Printed before the check, because a failing QVERIFY2 leaves the function; noquote keeps
    // quotes and umlauts readable.
    for (const QString& difference : differences) qWarning().noquote() << difference;
    QVERIFY2(differences.isEmpty(), "the dialogs' texts differ from the table (listed above)");
}

QTEST_MAIN(LayoutTextsTest)
#include "layout_texts_test.moc"
