// The page document (fresh page, creation defaults of every kind, numbering, labels),
// the width rules of the page settings and the preview's link decisions.
#include "htmleditor/PageDocument.h"
#include "htmleditor/PageKeys.h"
#include "htmleditor/PageWidthRules.h"
#include "htmleditor/PreviewLinks.h"

#include <QtTest>

using namespace PageDocument;

// Builds pages and elements in memory and checks them as maps from key texts to values, where each
// element is a nested map under a numbered key. Appending and renumbering change the page passed
// in and must keep three things in step: the numbered keys, the ID inside each element and the
// stored total. The remaining tests call rules that need no page: label shortening, the steps and
// key filter of the width field, and the choice of addresses the preview hands to the system.
class PageDocumentTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void freshPage();
    void storedKeyTexts();
    void elementsOfEveryKind();
    void appendAndRenumber();
    void labelExcerpt();
    void widthButtons_data();
    void widthButtons();
    void widthKeyFilter_data();
    void widthKeyFilter();
    void previewLinks_data();
    void previewLinks();
};

void PageDocumentTest::freshPage() {
    const QVariantMap page = NewPage(QStringLiteral("2026121800000012345678"));
    // The size together with the loop below rules out surplus keys as well as absent ones.
    QCOMPARE(page.keys().size(), 13);
    for (const QString& key : PageKeys()) QVERIFY2(page.contains(key), qPrintable(key));
    QCOMPARE(page.value("TotalPageElements").toInt(), 0);
    QCOMPARE(page.value("PageWidthType").toInt(), 1);
    QCOMPARE(page.value("PageWidth").toInt(), 100);
    QCOMPARE(page.value("HyperlinkHoveredTextColour").toString(), QStringLiteral("120,152,255"));
    // Empty means without elements: the page already holds its 13 settings here.
    QVERIFY(IsEmpty(page));
    QCOMPARE(ElementKeys().size(), 63);
    QCOMPARE(ElementKeys().first(), QStringLiteral("ID"));
    QCOMPARE(ElementKeys().last(), QStringLiteral("GalleryImageDimensions"));
}

void PageDocumentTest::storedKeyTexts() {
    // The keys are the project file's column names: their texts and order are the
    // stored form, whatever constants the code names them by.
    const QStringList pageColumns{
        "Identifier", "PageTitle", "PageWidthType", "PageWidth", "PageAlignment", "PageBackgroundColour",
        "PageBackgroundImageURL", "PageBackgroundImagePosition", "HyperlinkTextColour",
        "HyperlinkVisitedTextColour", "HyperlinkHoveredTextColour", "HyperlinkActiveTextColour",
        "TotalPageElements"};
    QCOMPARE(PageKeys(), pageColumns);
    const QStringList elementColumns{
        "ID", "InternalName", "Type", "Text", "TextAutoDetectLinksFlag", "Image", "ImageURL", "ImageWidth",
        "ImageHeight", "ImageBorder", "ImageAlternativeText", "Hyperlink", "HyperlinkLocation",
        "HyperlinkText", "ElementWidth", "ElementHeight", "ElementInnerSpaceTopBottom",
        "ElementInnerSpaceLeftRight", "ElementOuterSpaceTopBottom", "ElementOuterSpaceLeftRight",
        "ElementBackgroundColour", "ElementBackgroundTransparentFlag", "ElementBackgroundImageURL",
        "ElementBackgroundImagePosition", "ElementFrame", "ElementFrameThickness", "ElementFrameColour",
        "ElementFrameRadiusTopLeft", "ElementFrameRadiusTopRight", "ElementFrameRadiusBottomLeft",
        "ElementFrameRadiusBottomRight", "ElementTextFullyJustified", "ElementTextColumnLayout",
        "ElementTextColumnGap", "ElementTextColumnRule", "ElementTextColumnRuleWidth",
        "ElementTextColumnRuleColour", "HeadlineAlignment", "ImageBorderColour", "ImageLink",
        "ImageAlignment", "ElementTextFontType", "ElementTextFontSize", "ElementTextColour",
        "ElementTextAlignment", "HyperlinkProtocol", "FormAction", "FormSubmissionMethod",
        "FormSubmitButtonCaption", "FormResetButtonCaption", "FormElements", "FormTextTranscript",
        "GalleryImage1URL", "GalleryImage2URL", "GalleryImage3URL", "GalleryImage1Link", "GalleryImage2Link",
        "GalleryImage3Link", "GalleryImage1AltText", "GalleryImage2AltText", "GalleryImage3AltText",
        "GalleryShowCaption", "GalleryImageDimensions"};
    QCOMPARE(ElementKeys(), elementColumns);
    // The arrays count from 0 and the key texts from 1, so index 2 stands for image 3.
    QCOMPARE(PageKey::GalleryImageURL[2].Text(), QStringLiteral("GalleryImage3URL"));
    QCOMPARE(PageKey::GalleryImageLink[0].Text(), QStringLiteral("GalleryImage1Link"));
    QCOMPARE(PageKey::GalleryImageAltText[1].Text(), QStringLiteral("GalleryImage2AltText"));
    // The number goes into the key as it is, without padding.
    QCOMPARE(ElementKey(12), QStringLiteral("Element12"));
    // A key converted to text keeps its characters after the constant's copy is gone.
    QString copy;
    {
        const PageKey::Key key = PageKey::ElementBackgroundImagePosition;
        copy = key;
    }
    QCOMPARE(copy, QStringLiteral("ElementBackgroundImagePosition"));
}

// Each kind carries only its own subset of the 63 element keys, so a key added to a kind or taken
// from it changes the count here.
void PageDocumentTest::elementsOfEveryKind() {
    // The number of keys of each kind, and a few defaults that differ by kind.
    const QList<std::pair<int, int>> counts{{Headline, 23}, {Content, 40}, {Picture, 28}, {Gallery, 36},
                                            {Hyperlink, 25}, {Form, 30},   {Space, 4},    {Source, 4}};
    for (const auto& [type, count] : counts) {
        const QVariantMap element = NewElement(type, 7);
        QCOMPARE(element.size(), count);
        QCOMPARE(element.value("ID").toInt(), 7);
        QCOMPARE(element.value("Type").toInt(), type);
        QCOMPARE(element.value("InternalName").toString(), KindCaption(type));
    }
    QCOMPARE(NewElement(Space, 1).value("ElementHeight").toString(), QStringLiteral("10"));
    QCOMPARE(NewElement(Picture, 1).value("ElementHeight").toString(), QStringLiteral("Auto"));
    QCOMPARE(NewElement(Hyperlink, 1).value("HyperlinkLocation").toString(), QString());
    QCOMPARE(NewElement(Content, 1).value("HyperlinkLocation").toString(), QStringLiteral("http://"));
    // The content window's box starts unticked.
    QCOMPARE(NewElement(Content, 1).value("TextAutoDetectLinksFlag").toBool(), false);
    QVERIFY(!NewElement(Headline, 1).contains("ImageURL"));
    // A QVariantMap returns its keys sorted, so this list is alphabetical and not in the order of
    // ElementKeys().
    QCOMPARE(NewElement(Source, 1).keys(), (QStringList{"ID", "InternalName", "Text", "Type"}));
    QCOMPARE(KindCaption(Form), QStringLiteral("Web Form"));
    QVERIFY(!IsKind(30));
    // An unknown type is not refused: the element still records the number, but the kind has no
    // keys of its own.
    QVERIFY(NewElement(30, 1).value("Type").toInt() == 30 && KindKeys(30).isEmpty());
}

void PageDocumentTest::appendAndRenumber() {
    QVariantMap page = NewPage(QStringLiteral("x"));
    // The ID 99 is a decoy: appending must replace it with the element's position, 1 to 3.
    for (int type : {Headline, Content, Picture}) AppendElement(page, NewElement(type, 99));
    QCOMPARE(TotalElements(page), 3);
    for (int n = 1; n <= 3; ++n) QCOMPARE(page.value(ElementKey(n)).toMap().value("ID").toInt(), n);
    // A page read back holds text: adding still counts on from it.
    page.insert("TotalPageElements", QStringLiteral("3"));
    AppendElement(page, NewElement(Space, 0));
    // The total was the text "3"; it must be read as a number, so that the next element becomes
    // Element4.
    QCOMPARE(page.value("TotalPageElements").toInt(), 4);
    // QCOMPARE needs both sides to be of one type, hence the cast of the enumerator.
    QCOMPARE(page.value("Element4").toMap().value("Type").toInt(), int(Space));

    // The list is a separate copy, so reordering it leaves the page alone until Renumber writes it
    // back. The order headline, content, picture, space becomes space, picture, content.
    QList<QVariantMap> elements = Elements(page);
    std::reverse(elements.begin(), elements.end());
    elements.removeLast();  // the headline goes
    Renumber(page, elements);
    QCOMPARE(TotalElements(page), 3);
    // With three elements left, the old fourth key must be removed and not merely left uncounted.
    QVERIFY(!page.contains("Element4"));
    QCOMPARE(page.value("Element1").toMap().value("Type").toInt(), int(Space));
    QCOMPARE(page.value("Element3").toMap().value("Type").toInt(), int(Content));
    // The elements arrive with the IDs 4, 3 and 2 and must leave with 1, 2 and 3.
    for (int n = 1; n <= 3; ++n) QCOMPARE(page.value(ElementKey(n)).toMap().value("ID").toInt(), n);
    Renumber(page, {});
    QVERIFY(IsEmpty(page));
    QCOMPARE(TotalElements(page), 0);
}

void PageDocumentTest::labelExcerpt() {
    QCOMPARE(LabelExcerpt(QString(80, u'a'), true), QString(80, u'a'));
    // The limit counts characters before the dots, so a shortened label is 83 long.
    QCOMPARE(LabelExcerpt(QString(81, u'a'), true), QString(80, u'a') + QStringLiteral("..."));
    // A carriage return with line feed becomes one mark, not two, and a tab becomes four blanks.
    QCOMPARE(LabelExcerpt(QStringLiteral("one\r\ntwo\tthree"), true), QStringLiteral("one¶two    three"));
    // With false as the second argument the line break stays as it is.
    QCOMPARE(LabelExcerpt(QStringLiteral("a\nb"), false), QStringLiteral("a\nb"));
}

// Percentages move by 1 and pixels by 10. A button that would leave the range returns the text
// unchanged: 100 percent stays on plus, 1 percent and 10 pixels stay on minus.
void PageDocumentTest::widthButtons_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("percentage");
    QTest::addColumn<QString>("plus");
    QTest::addColumn<QString>("minus");
    QTest::newRow("percent 100") << "100" << true << "100" << "99";
    QTest::newRow("percent 1") << "1" << true << "2" << "1";
    // The fraction survives the step in both directions.
    QTest::newRow("percent 99.5") << "99.5" << true << "100.5" << "98.5";
    QTest::newRow("pixels 600") << "600" << false << "610" << "590";
    QTest::newRow("pixels 15") << "15" << false << "25" << "5";
    QTest::newRow("pixels 10") << "10" << false << "20" << "10";
    // Text that is no number counts as 0 for plus, which gives 10, while minus leaves it alone.
    QTest::newRow("no number") << "abc" << false << "10" << "abc";
}

void PageDocumentTest::widthButtons() {
    QFETCH(QString, text);
    QFETCH(bool, percentage);
    QFETCH(QString, plus);
    QFETCH(QString, minus);
    QCOMPARE(PageWidthRules::Plus(text, percentage), plus);
    QCOMPARE(PageWidthRules::Minus(text, percentage), minus);
}

// A selection start of -1 with length 0 means that nothing is selected. Keys are given as
// character codes, so control keys appear as plain numbers.
void PageDocumentTest::widthKeyFilter_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("percentage");
    QTest::addColumn<bool>("accepted");
    // The result would be 1005, above 100 percent; the same digit is accepted in the next row
    // because 6005 pixels is allowed.
    QTest::newRow("percent 100, 5 at the end") << "100" << 3 << -1 << 0 << int('5') << true << false;
    QTest::newRow("pixels 600, 5 at the end") << "600" << 3 << -1 << 0 << int('5') << false << true;
    // The result is exactly 100, so the upper limit itself is allowed.
    QTest::newRow("percent 10, 0 at the end") << "10" << 2 << -1 << 0 << int('0') << true << true;
    // The text that would result counts, not the text with the key appended.
    QTest::newRow("percent 100 all selected, 5") << "100" << 3 << 0 << 3 << int('5') << true << true;
    // Inserting at the caret gives 105, which is too much. Appending would give 150, so the next
    // row, 50 with a 1 in front, tells the two apart: it gives 150 where appending would give 501.
    QTest::newRow("percent 15, 0 before the 5") << "15" << 1 << -1 << 0 << int('0') << true << false;
    QTest::newRow("percent 50, 1 in front") << "50" << 0 << -1 << 0 << int('1') << true << false;
    // Deleting must work even when the text is already above the limit, or the user could not
    // correct it.
    QTest::newRow("percent 1000 delete a 0") << "1000" << 1 << -1 << 0 << 127 << true << true;
    QTest::newRow("backspace") << "100" << 3 << -1 << 0 << 8 << true << true;
    QTest::newRow("arrow") << "100" << 3 << -1 << 0 << 28 << true << true;
    QTest::newRow("letter") << "10" << 2 << -1 << 0 << int('a') << false << false;
    QTest::newRow("point") << "10" << 2 << -1 << 0 << int('.') << false << false;
    QTest::newRow("blank") << "10" << 2 << -1 << 0 << int(' ') << false << false;
    // Not every control code passes: return is refused, unlike backspace and the arrow.
    QTest::newRow("return") << "10" << 2 << -1 << 0 << 13 << false << false;
}

void PageDocumentTest::widthKeyFilter() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(int, key);
    QFETCH(bool, percentage);
    QFETCH(bool, accepted);
    QCOMPARE(PageWidthRules::AcceptsKey(text, caret, selectionStart, selectionLength, QChar(key), percentage), accepted);
}

void PageDocumentTest::previewLinks_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("handed");
    // Each scheme gets a row named after it, so a failure names the scheme concerned.
    for (const char* scheme : {"http", "https", "mailto", "ftp", "ftps", "sftp", "ssh", "telnet", "gopher"})
        QTest::newRow(scheme) << QString::fromLatin1(scheme) + QStringLiteral("://example.org/a") << true;
    QTest::newRow("capitals") << "HTTPS://example.org" << true;
    QTest::newRow("mailto without slashes") << "mailto:news@example.org" << true;
    // A listed scheme alone is not enough; something must follow it.
    QTest::newRow("bare scheme") << "http://" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("data") << "data:text/html,<b>x</b>" << false;
    QTest::newRow("about") << "about:blank" << false;
    QTest::newRow("relative") << "page2.html" << false;
    // A scheme outside the list above is refused even when the address is well formed, so
    // supporting another one means adding it on purpose.
    QTest::newRow("unknown scheme") << "smb://server/share" << false;
}

void PageDocumentTest::previewLinks() {
    QFETCH(QString, address);
    QFETCH(bool, handed);
    QCOMPARE(PreviewLinks::IsHandedToSystem(address), handed);
}

QTEST_GUILESS_MAIN(PageDocumentTest)
#include "page_document_test.moc"
