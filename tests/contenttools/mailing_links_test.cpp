// The links of a mailing's bodies as the link check hands them to the validator.
#include "contenttools/MailingLinks.h"

#include <QtTest>

// The rows of collect_data drive collect, which makes a single Collect call per row and compares
// the complete list, so the order of the links and their repeats count as much as their text.
class MailingLinksTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void collect_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("links");
        QTest::newRow("both bodies empty") << "" << "" << QStringList();
        QTest::newRow("the three prefixes in small letters")
            << "a http://a.org b https://b.org c www.c.org" << "" << QStringList{"http://a.org", "https://b.org", "www.c.org"};
        QTest::newRow("the three prefixes in capitals")
            << "a HTTP://A.ORG b HTTPS://B.ORG c WWW.C.ORG" << "" << QStringList{"HTTP://A.ORG", "HTTPS://B.ORG", "WWW.C.ORG"};
        QTest::newRow("order: by pattern, then by text")
            << "www.x.org https://s.org http://2.org" << "http://1.org www.y.org"
            << QStringList{"http://2.org", "http://1.org", "https://s.org", "www.y.org"};
        QTest::newRow("www at the very start of each body")
            << "www.first.org is left" << "www.second.org is found" << QStringList{"www.second.org"};
        QTest::newRow("http at the very start") << "http://start.org" << "" << QStringList{"http://start.org"};
        QTest::newRow("two www links one blank apart")
            << "see www.a.org www.b.org and" << "" << QStringList{"www.a.org"};
        QTest::newRow("repeats stay") << "http://same.org" << "http://same.org" << QStringList{"http://same.org", "http://same.org"};
        // The comma belongs to the link because the blank after it ends the match. The full stop
        // belongs to the word "then" and plays no part.
        QTest::newRow("punctuation stays") << "at http://a.org/x, then." << "" << QStringList{"http://a.org/x,"};
        // The HTML editor's own links: a quote, "<" or ">" ends a link, so that the link
        // checked is the one written, not "/good.html'>http://...</a>".
        QTest::newRow("editor's link, single quotes, its text a link too")
            << "" << "<a href='http://h.test/good.html'>http://h.test/good.html</a>"
            << QStringList{"http://h.test/good.html", "http://h.test/good.html"};
        QTest::newRow("double quotes") << "" << "<a href=\"https://b.org/p?q=1\">B</a> next"
                                       << QStringList{"https://b.org/p?q=1"};
        QTest::newRow("a www link before a tag") << "" << "<p> www.c.org</p>" << QStringList{"www.c.org"};
        QTest::newRow("angle brackets around a link in the text")
            << "see <http://d.org/x> and \"http://e.org\"" << "" << QStringList{"http://d.org/x", "http://e.org"};
        // The carriage return must not become part of the link, so the row uses a full CR LF.
        QTest::newRow("a line end ends a link") << "http://a.org\r\nnext" << "" << QStringList{"http://a.org"};
    }
    void collect() {
        QFETCH(QString, text);
        QFETCH(QString, html);
        QFETCH(QStringList, links);
        QCOMPARE(MailingLinks::Collect(text, html), links);
    }
};

QTEST_MAIN(MailingLinksTest)
#include "mailing_links_test.moc"
