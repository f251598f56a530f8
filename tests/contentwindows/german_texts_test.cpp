// German texts of the content tools' windows: every entry of their translation file
// belongs to an accessor whose English default is the entry's source (a mistyped
// source would silently fall back to English), every accessor has its entry, and a
// window made in German shows German captions - the block templates unchanged.
#include "contenttools/ConditionalBlock.h"
#include "contentwindows/WConditionalStatementTool.h"
#include "contentwindows/WPreviewHTML.h"
#include "contentwindows/WPrintMailing.h"
#include "contentwindows/WValidateLinks.h"
#include "platform/Localized.h"
#include "support/TestHome.h"
#include "support/TranslationFile.h"

#include <QtTest>

namespace {
// Checks the German translation file against a hand-kept table of text accessors, then checks the
// windows built from those texts. Each table row pairs a key, made of context and name, with the
// function that returns the text. The catalogue test calls these functions twice: without
// translations, to compare with the entries' sources, and with German installed, to compare with
// their translations. The window test installs German first and then reads captions from newly
// created windows. Both tests change the installed translations of the whole process, which
// cleanup() undoes after each of them.
struct Accessor {
    QString key;
    QString (*call)(const QString&);
};

// Makes the key and the function pointer from the same two names, so they cannot drift apart:
// WValidateLinks and SayTitle give the key "WValidateLinks.SayTitle". The two block templates are
// written out by hand in the list, because their key names the window while the function belongs
// to ConditionalBlock.
#define ONDR_ACCESSOR(owner, name) Accessor{QStringLiteral(#owner "." #name), &owner::name}
const QList<Accessor>& Accessors() {
    // Built once and kept until the program ends, so pointers to its elements stay valid. A new
    // accessor has to be added here, otherwise its entry in the translation file fails as "no
    // accessor".
    static const QList<Accessor> list = {
        ONDR_ACCESSOR(WConditionalStatementTool, SayTitle),
        ONDR_ACCESSOR(WConditionalStatementTool, SayCondition1),
        ONDR_ACCESSOR(WConditionalStatementTool, SayCondition2),
        ONDR_ACCESSOR(WConditionalStatementTool, SayShowValue1),
        ONDR_ACCESSOR(WConditionalStatementTool, SayShowValue2),
        ONDR_ACCESSOR(WConditionalStatementTool, SayCopyToClipboard),
        ONDR_ACCESSOR(WConditionalStatementTool, SayInsertToText),
        ONDR_ACCESSOR(WConditionalStatementTool, SayInfoStart),
        ONDR_ACCESSOR(WConditionalStatementTool, SayInfoReady),
        ONDR_ACCESSOR(WConditionalStatementTool, SayErrorReservedKeywords),
        ONDR_ACCESSOR(WConditionalStatementTool, SayIsEmpty),
        ONDR_ACCESSOR(WConditionalStatementTool, SayIsNotEmpty),
        ONDR_ACCESSOR(WConditionalStatementTool, SayRegExMatch),
        ONDR_ACCESSOR(WConditionalStatementTool, SayDisabled),
        ONDR_ACCESSOR(WConditionalStatementTool, SayConnectorAND),
        ONDR_ACCESSOR(WConditionalStatementTool, SayConnectorOR),
        ONDR_ACCESSOR(WConditionalStatementTool, SayConnectorXOR),
        Accessor{QStringLiteral("WConditionalStatementTool.ConditionalStatementTemplate1"),
                 &ConditionalBlock::ConditionalStatementTemplate1},
        Accessor{QStringLiteral("WConditionalStatementTool.ConditionalStatementTemplate2"),
                 &ConditionalBlock::ConditionalStatementTemplate2},
        ONDR_ACCESSOR(WValidateLinks, SayTitle),
        ONDR_ACCESSOR(WValidateLinks, SayLBResults0),
        ONDR_ACCESSOR(WValidateLinks, SayLBResults1),
        ONDR_ACCESSOR(WValidateLinks, SayLBResults2),
        ONDR_ACCESSOR(WPreviewHTML, SayTitle),
        ONDR_ACCESSOR(WPrintMailing, SayHeadline),
        ONDR_ACCESSOR(WPrintMailing, SayTextBody),
        ONDR_ACCESSOR(WPrintMailing, SayHTMLBody),
    };
    return list;
}
#undef ONDR_ACCESSOR
}  // namespace

class GermanTextsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { RemoveTranslations(); }
    void catalogueMatchesTheAccessors();
    void windowsShowGerman();

private:
    TestHome m_home;
};

void GermanTextsTest::catalogueMatchesTheAccessors() {
    QString error;
    const std::vector<TranslationEntry> entries =
        ReadTranslationFile(QStringLiteral(ONDRELO_SOURCE_DIR "/resources/translations/contenttools_de.ts"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Holds pointers into the static list, not copies.
    QHash<QString, const Accessor*> byKey;
    for (const Accessor& accessor : Accessors()) byKey.insert(accessor.key, &accessor);
    // The comparison with the sources needs the English defaults, so no translation may be
    // installed while the first loop runs.
    RemoveTranslations();
    QSet<QString> covered;
    for (const TranslationEntry& entry : entries) {
        // Has the same form as the keys in the list: context, full stop, then the entry's comment,
        // which carries the accessor's name.
        const QString key = entry.context + u'.' + entry.comment;
        // An unknown key gives a null pointer, which the next check reports by name.
        const Accessor* accessor = byKey.value(key);
        QVERIFY2(accessor, qPrintable(QStringLiteral("no accessor ") + key));
        // A second entry with the same key would otherwise go unnoticed, since the set holds each
        // key once.
        QVERIFY2(!covered.contains(key), qPrintable(QStringLiteral("twice ") + key));
        covered.insert(key);
        QVERIFY2(accessor->call(QString()) == entry.source, qPrintable(key + QStringLiteral(": source differs")));
        QVERIFY2(!entry.translation.isEmpty(), qPrintable(key));
    }
    // The other direction: the loop above finds entries without an accessor, this one finds
    // accessors without an entry.
    for (const Accessor& accessor : Accessors())
        QVERIFY2(covered.contains(accessor.key), qPrintable(QStringLiteral("missing ") + accessor.key));

    QVERIFY(InstallTranslations(QStringLiteral("de")) > 0);
    // The lookup cannot give null here, because the first loop has already ended the test at any
    // key without an accessor.
    for (const TranslationEntry& entry : entries)
        QCOMPARE(byKey.value(entry.context + u'.' + entry.comment)->call(QString()), entry.translation);
    // A translated template keeps the block's syntax.
    QCOMPARE(ConditionalBlock::ConditionalStatementTemplate1(), ConditionalBlock::ConditionalStatementTemplate1(QStringLiteral("en")));
}

void GermanTextsTest::windowsShowGerman() {
    // Has to come before instance(), so that the window is created with the German texts.
    QVERIFY(InstallTranslations(QStringLiteral("de")) > 0);
    WConditionalStatementTool* assistant = WConditionalStatementTool::instance();
    assistant->show();
    QCOMPARE(assistant->windowTitle(), QStringLiteral("Ondrelo | Assistent für bedingte Anweisungen"));
    QCOMPARE(assistant->ui().STCondition1->text(), QStringLiteral("Bedingung 1:"));
    QCOMPARE(assistant->ui().PMOperator1->itemText(0), QStringLiteral("enthält"));
    // With no connector chosen, one condition is enough for the form to become Ready below.
    QCOMPARE(assistant->ui().PMLogicalConnector->currentText(), QStringLiteral("Keine"));
    assistant->ui().PMCommandTag1->setCurrentIndex(0);
    assistant->ui().PMOperator1->setCurrentIndex(7);  // "ist nicht leer"
    assistant->ui().TAStatement1->setPlainText(QStringLiteral("Hallo"));
    QCOMPARE(assistant->FormState(), ConditionalBlock::State::Ready);
    // The captions are German but the block keeps its English keywords. Tag entry 0 gives
    // <.EMailAddress>, operator 7 gives IS EMPTY "FALSE" although its caption reads "ist nicht
    // leer", and the second statement, left empty, adds no ELSE part.
    QCOMPARE(assistant->CreateCommandBlock(), QStringLiteral("<IF <.EMailAddress> IS EMPTY \"FALSE\" THEN>\nHallo\n</IF>\n"));
    delete assistant;

    // This window is never shown; its captions can be read as soon as it has been created.
    WPrintMailing* choice = WPrintMailing::instance();
    QCOMPARE(choice->ui().BBAction1->text(), QStringLiteral("Fortfahren"));
    QCOMPARE(choice->ui().RBHTMLMessage->text(), QStringLiteral("Nachrichtentext im HTML-Format (Quellcode)"));
    delete choice;
}

QTEST_MAIN(GermanTextsTest)
#include "german_texts_test.moc"
