// The placeholder vocabulary, the substitution of values and the typographic clean-up.
#include "mail/Placeholders.h"

#include <QSet>
#include <QtTest>

namespace {
PlaceholderValues Values(const QList<QPair<QString, QString>>& pairs) {
    PlaceholderValues v;
    for (const auto& [token, value] : pairs) v.Set(token, value);
    return v;
}
}  // namespace

class PlaceholdersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void vocabulary() {
        const QStringList data = GetDataPlaceholders();
        const QStringList commands = GetCommandPlaceholders();
        QCOMPARE(data.size(), 28);
        QCOMPARE(commands.size(), 13);
        QCOMPARE(data.first(), QStringLiteral("<.EMailAddress>"));
        QCOMPARE(data.at(13), QStringLiteral("<.ListJoinDate>"));
        QCOMPARE(data.last(), QStringLiteral("<.CouponCode>"));
        QCOMPARE(commands.first(), QStringLiteral("<.BasicProfileText>"));
        QCOMPARE(commands.last(), QStringLiteral("<.CommandErrors>"));
        const QStringList both = data + commands;
        const QSet<QString> all(both.begin(), both.end());
        QCOMPARE(all.size(), 41);
        static const QRegularExpression form(QStringLiteral("\\A<\\.[A-Za-z0-9]+>\\z"));
        for (const QString& token : data + commands) QVERIFY2(form.match(token).hasMatch(), qPrintable(token));
        // Each call gives a list of its own.
        QStringList changed = GetDataPlaceholders();
        changed.clear();
        QCOMPARE(GetDataPlaceholders().size(), 28);
    }

    void apply_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        // <.Salutation>, <.FirstName>, <.LastName> are empty; <.City> is "Bern";
        // <.Blank> is one blank; <.Echo> is "<.Echo>Okay"; <.Other> holds a token.
        QTest::newRow("empty before comma") << "Dear <.FirstName>," << "Dear,";
        QTest::newRow("two empty") << "Hello <.FirstName> <.LastName>!" << "Hello!";
        QTest::newRow("between words") << "A <.Salutation> B" << "A B";
        QTest::newRow("double blanks") << "A  <.Salutation>  B" << "A   B";
        QTest::newRow("at start") << "<.Salutation> text" << "text";
        QTest::newRow("alone on a line") << "a\n<.FirstName>\nb" << "a\n\nb";
        QTest::newRow("tab stays") << "a\t<.FirstName>\tb" << "a\t\tb";
        QTest::newRow("value") << "in <.City> today" << "in Bern today";
        QTest::newRow("other letter case") << "in <.city> and <.FIRSTNAME>x" << "in Bern andx";
        QTest::newRow("blank value") << "a <.Blank> b" << "a   b";
        QTest::newRow("value holding its own token") << "<.Echo>" << "<.Echo>Okay";
        QTest::newRow("value holding another token") << "<.Other> <.City>" << "<.City> Bern";
        QTest::newRow("unknown token stays") << "Hi <.Unknown> <.City>" << "Hi <.Unknown> Bern";
        QTest::newRow("in attribute") << "<a href=\"x?c=<.City>\">" << "<a href=\"x?c=Bern\">";
        QTest::newRow("character references") << "&lt;.City&gt;" << "&lt;.City&gt;";
        QTest::newRow("not a token") << "a < b <. c <.> <.City" << "a < b <. c <.> <.City";
        QTest::newRow("empty text") << "" << "";
    }
    void apply() {
        QFETCH(QString, text);
        QFETCH(QString, result);
        const PlaceholderValues values = Values({{"<.Salutation>", ""},
                                                 {"<.FirstName>", ""},
                                                 {"<.LastName>", ""},
                                                 {"<.City>", "Bern"},
                                                 {"<.Blank>", " "},
                                                 {"<.Echo>", "<.Echo>Okay"},
                                                 {"<.Other>", "<.City>"}});
        QCOMPARE(ApplyPlaceholderValues(text, values), result);
    }

    void applyTargets() {
        const PlaceholderValues values = Values({{"<.FirstName>", "Bob\r\nBcc: x@y.z"},
                                                 {"<.LastName>", "<b>O'Neil & Co</b>"},
                                                 {"<.BasicProfileHTML>", "<b>kept</b><br>"}});
        QCOMPARE(ApplyPlaceholderValues("Hi <.FirstName>", values, PlaceholderTarget::Header),
                 QStringLiteral("Hi BobBcc: x@y.z"));
        QCOMPARE(ApplyPlaceholderValues("<p><.LastName></p><.BasicProfileHTML>", values, PlaceholderTarget::Html),
                 QStringLiteral("<p>&lt;b&gt;O&#39;Neil &amp; Co&lt;/b&gt;</p><b>kept</b><br>"));
        QCOMPARE(ApplyPlaceholderValues("<.LastName>", values, PlaceholderTarget::PlainText),
                 QStringLiteral("<b>O'Neil & Co</b>"));
        QCOMPARE(ApplyPlaceholderValues("no keys", PlaceholderValues()), QStringLiteral("no keys"));
    }

    // A value after the "?" of a link's address is one parameter of its query, whatever
    // it holds; a value that is the whole address, or stands outside an address, is not.
    void valuesInLinkAddresses_data() {
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        const int html = int(PlaceholderTarget::Html);
        const int plain = int(PlaceholderTarget::PlainText);
        QTest::newRow("query of an href") << html << "<a href=\"https://x.org/p?n=<.FirstName>&l=<.LastName>\">go</a>"
                                          << "<a href=\"https://x.org/p?n=%C3%A4nne%20%26%23%22x&l=O%27Neil\">go</a>";
        QTest::newRow("single quotes, other attributes first")
            << html << "<a class=\"c\" title='<.FirstName>' href='https://x.org/?n=<.FirstName>'>"
            << "<a class=\"c\" title='änne &amp;#&quot;x' href='https://x.org/?n=%C3%A4nne%20%26%23%22x'>";
        QTest::newRow("unquoted, an image's address") << html << "<img src=https://x.org/i.png?n=<.LastName> alt=\"\">"
                                                      << "<img src=https://x.org/i.png?n=O%27Neil alt=\"\">";
        QTest::newRow("whole address stays") << html << "<a href=\"<.Link>\">a</a>"
                                             << "<a href=\"https://x.org/?a=1&amp;b=2\">a</a>";
        QTest::newRow("after a whole address that holds a query")
            << html << "<a href=\"<.Link>&n=<.FirstName>\">" << "<a href=\"https://x.org/?a=1&amp;b=2&n=%C3%A4nne%20%26%23%22x\">";
        QTest::newRow("path before the query stays") << html << "<a href=\"https://x.org/<.LastName>/?\">"
                                                      << "<a href=\"https://x.org/O&#39;Neil/?\">";
        QTest::newRow("text after the link") << html << "<a href=\"https://x.org/?a=b\"><.FirstName></a> ? <.LastName>"
                                             << "<a href=\"https://x.org/?a=b\">änne &amp;#&quot;x</a> ? O&#39;Neil";
        QTest::newRow("an attribute that is no address") << html << "<a title=\"Why? <.FirstName>\">"
                                                         << "<a title=\"Why? änne &amp;#&quot;x\">";
        QTest::newRow("a placeholder left in the tag") << html << "<a href=\"https://x.org/?a=<.Unknown>&n=<.FirstName>\">"
                                                       << "<a href=\"https://x.org/?a=<.Unknown>&n=%C3%A4nne%20%26%23%22x\">";
        QTest::newRow("plain text address") << plain << "See https://x.org/p?n=<.FirstName> or <mailto:a@x.org?subject=<.LastName>>"
                                            << "See https://x.org/p?n=%C3%A4nne%20%26%23%22x or <mailto:a@x.org?subject=O%27Neil>";
        QTest::newRow("plain text beside an address") << plain << "Hi <.FirstName>? https://x.org/ <.LastName>"
                                                      << "Hi änne &#\"x? https://x.org/ O'Neil";
        QTest::newRow("plain text, a question") << plain << "Why?<.LastName>" << "Why?O'Neil";
        QTest::newRow("plain text, whole address") << plain << "Go to <.Link> now" << "Go to https://x.org/?a=1&b=2 now";
        QTest::newRow("plain text, after an address and a bar") << plain << "<.Link>|<.LastName>"
                                                                << "https://x.org/?a=1&b=2|O'Neil";
        // A value already written for a query reaches it as it stands: its valid escapes
        // stay, and where parameters go (right after "?" or "&") its "=" and "&" stay too.
        QTest::newRow("an escape in a parameter's value") << html << "<a href=\"https://x.org/?c=<.CustomField1>\">"
                                                           << "<a href=\"https://x.org/?c=summer%20sale\">";
        QTest::newRow("parameters right after the ?") << html << "<a href=\"https://x.org/?<.CustomField2>\">"
                                                      << "<a href=\"https://x.org/?utm_source=news&amp;utm_medium=mail\">";
        QTest::newRow("parameters after &amp;") << html << "<a href=\"https://x.org/?a=1&amp;<.CustomField2>\">"
                                                << "<a href=\"https://x.org/?a=1&amp;utm_source=news&amp;utm_medium=mail\">";
        QTest::newRow("parameters as one parameter's value") << html << "<a href=\"https://x.org/?c=<.CustomField2>\">"
                                                             << "<a href=\"https://x.org/?c=utm_source%3Dnews%26utm_medium%3Dmail\">";
        QTest::newRow("broken escapes") << html << "<a href=\"https://x.org/?c=<.CustomField3>\">"
                                        << "<a href=\"https://x.org/?c=100%25%20%25zz%20%254\">";
        QTest::newRow("parameters, the rest encoded") << html << "<a href=\"https://x.org/?<.CustomField4>\">"
                                                      << "<a href=\"https://x.org/?a=b%20c%23d%3F&amp;%C3%A4=%2B\">";
        QTest::newRow("plain text, parameters after &") << plain << "https://x.org/?a=1&<.CustomField2> now"
                                                       << "https://x.org/?a=1&utm_source=news&utm_medium=mail now";
        // What tells where a tag begins and ends: a placeholder left in the text, a "<" of
        // the text that begins no tag, the markup of a value that is HTML.
        QTest::newRow("a placeholder left before the link") << html << "<.Unknown> <a href=\"https://x.org/?n=<.LastName>\">"
                                                            << "<.Unknown> <a href=\"https://x.org/?n=O%27Neil\">";
        QTest::newRow("a tag ended after a placeholder left in it")
            << html << "<a href=\"https://x.org/?a=<.Unknown>\">x</a> ? <.LastName>"
            << "<a href=\"https://x.org/?a=<.Unknown>\">x</a> ? O&#39;Neil";
        QTest::newRow("a < of the text") << html << "1 <2 <a href='https://x.org/?<.CustomField1>'> 3 < <.LastName>"
                                         << "1 <2 <a href='https://x.org/?summer%20sale'> 3 < O&#39;Neil";
        QTest::newRow("markup of an HTML value")
            << html << "<a href=\"https://x.org/?p=1\"><.BasicProfileHTML> <.LastName></a><a href=\"?q=<.LastName>\">"
            << "<a href=\"https://x.org/?p=1\"><b title=\"?\">kept <.LastName></b> O&#39;Neil</a><a href=\"?q=O%27Neil\">";
        QTest::newRow("an HTML value in a query")
            << html << "<a href=\"https://x.org/?p=<.BasicProfileHTML>\">"
            << "<a href=\"https://x.org/?p=%3Cb%20title%3D%22%3F%22%3Ekept%20%3C.LastName%3E%3C%2Fb%3E\">";
        QTest::newRow("plain text, an escape kept") << plain << "https://x.org/?<.CustomField4>&c=<.CustomField1>"
                                                    << "https://x.org/?a=b%20c%23d%3F&%C3%A4=%2B&c=summer%20sale";
    }
    void valuesInLinkAddresses() {
        QFETCH(int, target);
        QFETCH(QString, text);
        QFETCH(QString, result);
        const PlaceholderValues values = Values({{"<.FirstName>", QString::fromUtf8("änne &#\"x")},
                                                 {"<.LastName>", "O'Neil"},
                                                 {"<.Link>", "https://x.org/?a=1&b=2"},
                                                 {"<.CustomField1>", "summer%20sale"},
                                                 {"<.CustomField2>", "utm_source=news&utm_medium=mail"},
                                                 {"<.CustomField3>", "100% %zz %4"},
                                                 {"<.CustomField4>", QString::fromUtf8("a=b c#d?&ä=+")},
                                                 {"<.BasicProfileHTML>", "<b title=\"?\">kept <.LastName></b>"}});
        QCOMPARE(ApplyPlaceholderValues(text, values, PlaceholderTarget(target)), result);
    }

    void typographic() {
        const QString in = QStringLiteral("It\u2019s \u201Cfine\u201D\u2026 \u2018a\u2019 \u201Ab\u201B \u201Ec\u201F "
                                          "\u00ABg\u00BB \u2032 \u2013");
        QCOMPARE(ReplaceTypographicCharacters(in), QStringLiteral("It's \"fine\"... 'a' 'b' \"c\" \u00ABg\u00BB \u2032 \u2013"));
        // Values go in after the clean-up, so a curly apostrophe in a name survives.
        const PlaceholderValues values = Values({{"<.LastName>", "O\u2019Neil"}});
        QCOMPARE(ApplyPlaceholderValues(ReplaceTypographicCharacters("\u201C<.LastName>\u201D"), values),
                 QStringLiteral("\"O\u2019Neil\""));
    }
};

QTEST_GUILESS_MAIN(PlaceholdersTest)
#include "placeholders_test.moc"
