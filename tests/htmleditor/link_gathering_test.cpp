// What the element windows of the HTML editor hand to the link validator: the links
// gathered per element kind, in order, and the clean-up of their endings.
#include "contenttools/UrlCleanup.h"
#include "htmleditor/LinkGathering.h"

#include <QtTest>

using namespace LinkGathering;

// Feeds free text and filled-in field structures to the gathering functions and compares the
// complete lists, so order and duplicates count as much as content. Text is searched first on its
// own, then as one field of an element. The last test passes a gathered list on to the clean-up,
// which changes it in place.
class LinkGatheringTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addressesInText_data();
    void addressesInText();
    void perElementKind();
    void gatheredThenCleaned();
};

void LinkGatheringTest::addressesInText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("links");
    QTest::newRow("none") << "no address here" << QStringList{};
    // The full stop stays on the link, because gathering cuts only at white space; endings are
    // removed in a later step.
    QTest::newRow("up to white space") << "see http://a.example/x. now"
                                       << QStringList{"http://a.example/x."};
    QTest::newRow("end of text") << "at https://b.example/y" << QStringList{"https://b.example/y"};
    QTest::newRow("plain, then secure, then www")
        << "www.c.example https://b.example http://a.example"
        << QStringList{"http://a.example", "https://b.example", "http://www.c.example"};
    QTest::newRow("www inside an address counts again")
        << "http://www.d.example/p" << QStringList{"http://www.d.example/p", "http://www.d.example/p"};
    QTest::newRow("letter case ignored, line breaks end an address")
        << "HTTP://E.EXAMPLE\nWWW.F.EXAMPLE\tx" << QStringList{"HTTP://E.EXAMPLE", "http://WWW.F.EXAMPLE"};
    QTest::newRow("several of a kind, in text order")
        << "http://2.example http://1.example" << QStringList{"http://2.example", "http://1.example"};
}

void LinkGatheringTest::addressesInText() {
    QFETCH(QString, text);
    QFETCH(QStringList, links);
    QCOMPARE(AddressesInText(text), links);
}

void LinkGatheringTest::perElementKind() {
    const QString bg = QStringLiteral("http://bg.example/b.png");
    // Field texts of 8 characters or fewer are no links.
    ContentFields content{"http://i.example/i.png", "short.de", "http://l.example", true,
                          "text www.t.example and https://s.example", bg};
    // The https address precedes the www one although the text has them the other way round, and
    // the background image comes last. The parentheses around the list keep the macro from
    // splitting at its commas.
    QCOMPARE(ContentLinks(content), (QStringList{"http://i.example/i.png", "http://l.example",
                                                 "https://s.example", "http://www.t.example", bg}));
    // Without detection both addresses from the text drop out, while the links from the other
    // fields stay.
    content.autoDetectLinks = false;
    QCOMPARE(ContentLinks(content), (QStringList{"http://i.example/i.png", "http://l.example", bg}));

    QCOMPARE(PictureLinks({"http://i.example/i.png", "http://k.example/", "x"}),
             (QStringList{"http://i.example/i.png", "http://k.example/"}));

    // The hyperlink keeps its protocol, so a secure link is tested as one; any length.
    QCOMPARE(HyperlinkLinks({"https://", "a.de", bg}), (QStringList{"https://a.de", bg}));
    QCOMPARE(HyperlinkLinks({"http://", "a.de", ""}), QStringList{"http://a.de"});
    // A mail address gives no link to test, not even one without its protocol.
    QCOMPARE(HyperlinkLinks({"mailto:", "a@b.example", ""}), QStringList{});
    QCOMPARE(HyperlinkLinks({"https://", "", bg}), QStringList{bg});

    GalleryFields gallery;
    gallery.imageUrls[0] = "http://g.example/1.png";
    gallery.imageUrls[2] = "http://g.example/3.png";
    gallery.imageLinks[1] = "http://g.example/two";
    // Exactly at the limit, so it is left out; one character more would make it a link.
    gallery.imageLinks[2] = "12345678";  // 8 characters
    gallery.backgroundImageUrl = bg;
    // All image addresses come before all image links, not picture by picture, and unset entries
    // leave no gaps.
    QCOMPARE(GalleryLinks(gallery), (QStringList{"http://g.example/1.png", "http://g.example/3.png",
                                                 "http://g.example/two", bg}));
}

// As the validator receives them: gathered, then every ending removed once, in the
// table's order; duplicates and the order stay.
void LinkGatheringTest::gatheredThenCleaned() {
    ContentFields content{"http://i.example/i.png\">", "", "http://l.example/a);", true,
                          "read http://t.example/x). and (www.w.example/y), http://l.example/a);",
                          "http://bg.example/c<.CouponCode>"};
    QStringList links = ContentLinks(content);
    QVERIFY(ClearUpURLs(links, LinkEndings::HtmlEditor));
    // Only the full stop goes from x). and the bracket stays, while a); loses both characters. The
    // address from the link field and its twin from the text both remain.
    QCOMPARE(links, (QStringList{"http://i.example/i.png", "http://l.example/a", "http://t.example/x)",
                                 "http://l.example/a", "http://www.w.example/y)", "http://bg.example/c<.CouponCode"}));
}

QTEST_MAIN(LinkGatheringTest)
#include "link_gathering_test.moc"
