// Outgoing messages built for a recipient from the real encrypted databases and read
// back with GMime: headers, encoded words, MIME tree, attachments, escaping.
#include <gmime/gmime.h>

#include "sending/RecipientMessage.h"
#include "mail/PlaceholderCollection.h"
#include "MailDatabases.h"
#include "MimeParts.h"
#include "PythonEmail.h"
#include "storage/MyLog.h"
#include "support/StatementTrace.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

namespace {

// Writes the tree as one line, with the children of a container in brackets and divided by commas:
// a mail with text and a PDF gives multipart/mixed[text/plain,application/pdf]. A test can then
// compare the whole shape with one string.
QString Describe(GMimeObject* object) {
    QString text = QString::fromUtf8(MimeType(object));
    if (GMIME_IS_MULTIPART(object)) {
        QStringList parts;
        GMimeMultipart* multipart = GMIME_MULTIPART(object);
        for (int i = 0; i < g_mime_multipart_get_count(multipart); ++i)
            parts << Describe(g_mime_multipart_get_part(multipart, i));
        text += u'[' + parts.join(u',') + u']';
    }
    return text;
}

// A text part's content as text; a single-part message ends with one line end more.
QString BodyText(GMimeObject* object) {
    QByteArray content = Content(object);
    // Takes off exactly one CR LF. A text that ends in a line break of its own keeps it.
    if (content.endsWith("\r\n")) content.chop(2);
    return QString::fromUtf8(content);
}

// Goes depth first, so the first part of that type in reading order is returned, or null if there
// is none. The pointer belongs to the tree: the message it was taken from has to stay alive while
// it is used.
GMimeObject* Leaf(GMimeObject* object, const char* mimeType) {
    if (GMIME_IS_MULTIPART(object)) {
        GMimeMultipart* multipart = GMIME_MULTIPART(object);
        for (int i = 0; i < g_mime_multipart_get_count(multipart); ++i)
            if (GMimeObject* found = Leaf(g_mime_multipart_get_part(multipart, i), mimeType)) return found;
        return nullptr;
    }
    return MimeType(object) == mimeType ? object : nullptr;
}

QByteArray HeaderSection(const QByteArray& raw) { return raw.left(raw.indexOf("\r\n\r\n")); }

// Header lines of at most 78 characters, encoded words of at most 75.
QString LineLengthFault(const QByteArray& raw) {
    // Finds encoded words: a charset, the letter Q or B and the text, divided by question marks,
    // with no blank or question mark inside a field. It is static, so the pattern is compiled once
    // for the many rows.
    static const QRegularExpression word(QStringLiteral("=\\?[^?\\s]+\\?[QqBb]\\?[^?\\s]*\\?="));
    for (QByteArray line : HeaderSection(raw).split('\n')) {
        // Splitting at the line feed leaves the carriage return behind; counted in, a line of
        // exactly 78 characters would be reported as 79.
        if (line.endsWith('\r')) line.chop(1);
        if (line.size() > 78) return QString::fromLatin1("line of %1: ").arg(line.size()) + QString::fromLatin1(line);
        for (auto it = word.globalMatch(QString::fromLatin1(line)); it.hasNext();) {
            const QString w = it.next().captured(0);
            if (w.size() > 75) return QStringLiteral("encoded word of %1: ").arg(w.size()) + w;
        }
    }
    return QString();
}

// Reads the log with index 0 from its start, so a test notes the length first and looks at what
// was added since. A log that cannot be opened gives an empty text.
QString LogText() {
    QFile file(MyLog::LogFilePath(0));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

// The usual path is to build a message for a stored recipient, turn it into bytes, parse these and
// check the parsed copy, which is what a receiver would see. The databases are opened once for the
// run, while init resets the settings before each test and each data row, so a test may change
// App().ConfigDetails without undoing it. Besides GMime, Python's email package reads the headers
// and attachment names; it can catch a mistake that GMime would make alike when writing and when
// reading.
class MessagesTest : public QObject {
    Q_OBJECT
    MailDatabases* m_db = nullptr;

private Q_SLOTS:
    void initTestCase() {
        InitializeMailLibrary();
        m_db = new MailDatabases;
        QVERIFY(m_db->Open());
        QVERIFY(MyLog::Rotate());
        QVERIFY(MailDatabases::AddLanguage("English", true, "No profile found.", "That makes no sense."));
        QVERIFY(MailDatabases::AddList("News", "Monthly news"));
        QVERIFY(MailDatabases::AddProfile("anna@example.org", "Zo\u00EB", "<script>x</script> & Co",
                                          "News,OK,2023-04-05 06:07:08|"));
        QVERIFY(MailDatabases::AddProfile("bob@example.org", "Bob\r\nBcc: evil@example.com", "Smith", ""));
    }
    void cleanupTestCase() { delete m_db; }
    void init() { MailDatabases::ResetSettings(); }

    void headers() {
        Dictionary& c = App().ConfigDetails;
        c["MailFromAddress"] = "news@example.org";
        c["SystemMailAccountAddress"] = "system@example.org";
        // The comma would part two addresses if the name were not protected, and the umlauts need
        // encoding as well. Read back, the name stands in quotes with its own quotes escaped.
        c["MailSenderName"] = "Gr\u00FC\u00DFe, \"Team\"";
        c["MailOrganization"] = "B\u00E4ckerei M\u00FCller";
        c["MailPriority"] = "2";
        // A line is cut at its first equals sign, and CR LF and LF both end a line: A=b=c gives A
        // with the value b=c, and X-B = 2 loses its blanks. Lines without a value, a name or an
        // equals sign are left out, as are blank ones.
        c["CustomMessageHeaders"] = "X-Campaign=Spring\r\nA=b=c\nX-Empty=\n=nothing\nno equals\n\nX-B = 2";
        const OutgoingMessage built = BuildEmailMessage("anna@example.org", "Hi", "Text", "", false);
        QVERIFY(!built.IsNull());
        const QByteArray raw = built.ToBytes();
        const OutgoingMessage m = OutgoingMessage::Parse(raw);
        QVERIFY(!m.IsNull());

        QCOMPARE(m.SenderAddress(), QStringLiteral("news@example.org"));
        QCOMPARE(m.Sender(), QStringLiteral("\"Gr\u00FC\u00DFe, \\\"Team\\\"\" <news@example.org>"));
        QCOMPARE(m.ToAddresses(), QStringList{"anna@example.org"});
        // No reply address is set in this test, so the system mailbox serves as Reply-To;
        // senderFromSystemMailbox shows that a reply address goes first.
        QCOMPARE(m.Header("Reply-To"), QStringLiteral("system@example.org"));
        QCOMPARE(m.Header("Organization"), QStringLiteral("B\u00E4ckerei M\u00FCller"));
        QCOMPARE(m.Header("X-Priority"), QStringLiteral("1 (High)"));
        QCOMPARE(m.Header("Importance"), QStringLiteral("High"));
        QCOMPARE(m.Header("X-Mailer"), QStringLiteral("Ondrelo | Velmora - velmora.example"));
        QCOMPARE(m.Header("X-Campaign"), QStringLiteral("Spring"));
        QCOMPARE(m.Header("A"), QStringLiteral("b=c"));
        QCOMPARE(m.Header("X-B"), QStringLiteral("2"));
        QVERIFY(!m.HeaderNames().contains("X-Empty"));
        QVERIFY(!m.Header("Date").isEmpty());
        QVERIFY(QRegularExpression("\\A<\\d{39,}@example\\.org>\\z").match(m.Header("Message-ID")).hasMatch());

        // The tag keys a queued reply: it survives the text form unchanged.
        const QString tag = built.MailerIDTag();
        // Date and time, three dots, then a run of at least nine digits: eight, and one or more
        // behind them.
        QVERIFY(QRegularExpression("\\A\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d \\.\\.\\. \\d{8}\\d+\\z").match(tag).hasMatch());
        QCOMPARE(m.MailerIDTag(), tag);
        QCOMPARE(OutgoingMessage::Parse(m.ToBytes()).MailerIDTag(), tag);
        // A second message to the same recipient with the same content still gets another tag; as
        // the key of a queued reply it must not occur twice.
        QVERIFY(BuildEmailMessage("anna@example.org", "Hi", "Text", "", false).MailerIDTag() != tag);

        // The system's headers keep their order.
        const QStringList names = m.HeaderNames();
        // Compares positions instead of the whole list, so further headers may stand between. A
        // missing name has the position -1, which is never above the one before it and so fails;
        // the first, Reply-To, has had its value checked already.
        QStringList order;
        for (const char* name : {"Reply-To", "Organization", "X-Priority", "Importance", "Message-ID", "X-Mailer",
                                 "X-MailerIDTag", "X-Campaign", "A", "X-B"})
            order << QString::number(names.indexOf(QRegularExpression(
                         "\\A" + QRegularExpression::escape(name) + "\\z", QRegularExpression::CaseInsensitiveOption)));
        for (int i = 1; i < order.size(); ++i) QVERIFY2(order[i - 1].toInt() < order[i].toInt(), qPrintable(order.join(',')));

        // Conformant text: CR LF everywhere, ASCII headers, no header with an empty value.
        QVERIFY(!raw.contains("\r\r"));
        QCOMPARE(raw.count('\n'), raw.count("\r\n"));
        QCOMPARE(raw.count('\r'), raw.count("\r\n"));
        const QByteArray head = HeaderSection(raw);
        for (char ch : head) QVERIFY(static_cast<unsigned char>(ch) < 128);
        for (const QByteArray& line : head.split('\n')) {
            // The line still ends in its CR, so 999 stands for the 998 characters that RFC 5322
            // allows.
            QVERIFY(line.size() <= 999);
            if (line.startsWith(' ') || line.startsWith('\t')) continue;
            const qsizetype colon = line.indexOf(':');
            // A colon at position 0 would be a field without a name, which the custom line
            // =nothing could otherwise leave behind.
            QVERIFY2(colon > 0 && !line.mid(colon + 1).trimmed().isEmpty(), line.constData());
        }
    }

    void priorityAndSender_data() {
        QTest::addColumn<QString>("priority");
        QTest::addColumn<QString>("xPriority");
        QTest::addColumn<QString>("importance");
        // 0 is low, and 2, tested in headers(), is high. The values 1, 3 and -1 write neither
        // field; Header then returns an empty text, which is what the empty columns stand for.
        QTest::newRow("low") << "0" << "5 (Low)" << "Low";
        QTest::newRow("normal") << "1" << "" << "";
        QTest::newRow("unknown") << "3" << "" << "";
        QTest::newRow("negative") << "-1" << "" << "";
    }
    void priorityAndSender() {
        QFETCH(QString, priority);
        QFETCH(QString, xPriority);
        QFETCH(QString, importance);
        App().ConfigDetails["MailPriority"] = priority;
        App().ConfigDetails["MailFromAddress"] = "news@example.org";
        // No reply address and no system mailbox: no empty Reply-To is written.
        const OutgoingMessage m = OutgoingMessage::Parse(BuildEmailMessage("x@example.org", "", "T", "", false).ToBytes());
        QCOMPARE(m.Header("X-Priority"), xPriority);
        QCOMPARE(m.Header("Importance"), importance);
        QVERIFY(!m.HeaderNames().contains("Reply-To"));
    }

    // With no From address set, the system mailbox becomes the sender, and the domain of the
    // Message-ID goes with it.
    void senderFromSystemMailbox() {
        App().ConfigDetails["MailFromAddress"] = QString();
        App().ConfigDetails["SystemMailAccountAddress"] = "system@example.net";
        App().ConfigDetails["MailReplyToAddress"] = "reply@example.net";
        const OutgoingMessage m = OutgoingMessage::Parse(BuildEmailMessage("x@example.org", "S", "T", "", false).ToBytes());
        QCOMPARE(m.Sender(), QStringLiteral("system@example.net"));
        QCOMPARE(m.Header("Reply-To"), QStringLiteral("reply@example.net"));
        QVERIFY(m.Header("Message-ID").endsWith("@example.net>"));
    }

    void subjectRoundTrip_data() {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("expected");
        QTest::newRow("umlauts and emoji") << "Gr\u00FC\u00DFe \U0001F389 an <.FirstName> \u2014 ok"
                                          << "Gr\u00FC\u00DFe \U0001F389 an Zo\u00EB \u2014 ok";
        // Typographic quotes and the ellipsis are turned into plain characters on the way into the
        // subject, so the expected text differs from the input; the umlauts, the dash and the
        // emoji of the row above stay.
        QTest::newRow("typographic quotes") << "\u201EHallo\u201C \u2026" << "\"Hallo\" ...";
        QTest::newRow("long") << QString(12, u'x') + QString(" \u00E4\u00F6\u00FC wort").repeated(12)
                              << QString(12, u'x') + QString(" \u00E4\u00F6\u00FC wort").repeated(12);
        // A subject gets its placeholders filled, but its conditional blocks are not evaluated,
        // which is why the marks around the name are still there.
        QTest::newRow("block stays in subject") << "<IF <.FirstName> EQUAL \"x\" THEN>a</IF>"
                                                << "<IF Zo\u00EB EQUAL \"x\" THEN>a</IF>";
        const QString greeting = "Gr\u00FC\u00DFe, J\u00FCrgen M\u00FCller-L\u00FCdenscheidt! \U0001F389 \"quoted\" ...";
        QTest::newRow("mixed words and emoji") << greeting << greeting;
        // 90 letters of two bytes each are 180 bytes, or 240 characters in base64, so one encoded
        // word of 75 cannot hold them. The text has to be cut where a character ends; in the next
        // row that also means not between the two halves of a surrogate pair.
        QTest::newRow("long unbroken non-ASCII word") << QString(90, QChar(0x00FC)) << QString(90, QChar(0x00FC));
        QTest::newRow("long unbroken emoji word") << QString("\U0001F389").repeated(40) << QString("\U0001F389").repeated(40);
        // 120 letters without a blank cannot be folded within 78 characters, so plain ASCII too
        // has to go out as encoded words.
        QTest::newRow("long unbroken ASCII word") << "Read " + QString(120, u'x') << "Read " + QString(120, u'x');
        QTest::newRow("long ASCII sentence") << QString("plain words only ").repeated(12).trimmed()
                                             << QString("plain words only ").repeated(12).trimmed();
        // Written as it is, this ASCII text would be decoded by the reader; it has to be encoded
        // itself to arrive unchanged.
        QTest::newRow("looks like an encoded word") << "=?UTF-8?B?w58=?= and _under_" << "=?UTF-8?B?w58=?= and _under_";
        QTest::newRow("double blanks and tab") << "a  b\tc" << "a  b\tc";
        // Line breaks vanish without a blank in their place, whether CR LF, CR or LF, and the
        // words around them close up.
        QTest::newRow("line breaks typed into the subject") << "Line one\r\nBcc: evil@example.com\rTwo\nThree"
                                                            << "Line oneBcc: evil@example.comTwoThree";
        // An empty subject is a Subject header without text, not a message without one.
        QTest::newRow("empty") << "" << "";
        QTest::newRow("emptied by a placeholder without value") << "<.ListLabel>" << "";
        QTest::newRow("line breaks only") << "\r\n" << "";
    }
    // Read back exactly by GMime and by Python's email package, within the line limits.
    void subjectRoundTrip() {
        QFETCH(QString, subject);
        QFETCH(QString, expected);
        const QByteArray raw = BuildEmailMessage("anna@example.org", subject, "T", "", false).ToBytes();
        const OutgoingMessage parsed = OutgoingMessage::Parse(raw);
        // An empty subject reads the same as a missing one; the count of 1 tells them apart.
        QCOMPARE(parsed.HeaderNames().count("Subject"), 1);
        QCOMPARE(parsed.Subject(), expected);
        QVERIFY(!parsed.HeaderNames().contains("Bcc", Qt::CaseInsensitive));
        QCOMPARE(raw.count('\n'), raw.count("\r\n"));
        const QString fault = LineLengthFault(raw);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QString error;
        const QJsonObject python = ReadWithPython(raw, &error);
        QVERIFY2(!python.isEmpty(), qPrintable(error));
        QCOMPARE(python["subject"].toString(), expected);
        // Python's parser does not stop at malformed input but notes it as a defect, so the list
        // has to be checked on its own.
        QVERIFY2(python["defects"].toArray().isEmpty(), qPrintable(QJsonDocument(python).toJson()));
    }

    void displayNameRoundTrip_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("organization");
        QTest::addColumn<bool>("pythonExact");
        QTest::newRow("atoms") << "Anna Smith" << "Plain Org" << true;
        // Comma, quotes, brackets and the backslash have a meaning in an address. Unquoted, the
        // name would end early or become a second address, and an inner quote or backslash needs
        // an escape.
        QTest::newRow("specials") << "Smith, John \"JJ\" \\ (x) <y>" << "A; B: C" << true;
        QTest::newRow("umlauts, comma, emoji") << "Gr\u00FC\u00DFe, J\u00FCrgen M\u00FCller-L\u00FCdenscheidt! \U0001F389"
                                               << "B\u00E4ckerei M\u00FCller & S\u00F6hne" << true;
        QTest::newRow("ASCII words between others") << "Caf\u00E9 (Team) Z\u00FCrich, \"Nord\" Stra\u00DFe 5" << "x" << true;
        // 63 characters of name after the field name, colon and blank make 69, and the address in
        // its brackets would bring the line to 88, past the limit of 78. The line therefore has to
        // break before the address.
        QTest::newRow("address on the next line") << QString("Newsletter Team ").repeated(4).trimmed() << "x" << true;
        QTest::newRow("encoded-word look-alike") << "=?UTF-8?Q?x?= Team" << "=?UTF-8?Q?x?=" << true;
        // Python's reader makes one blank of two in a name, and puts a blank where two
        // encoded words of a name meet, which RFC 2047 does not: a name longer than a
        // line is written as encoded words only, each on a line of its own.
        QTest::newRow("double blank") << "J\u00FCrgen  M\u00FCller" << "x" << false;
        QTest::newRow("umlauts, emoji, quotes: longer than a line")
            << "Gr\u00FC\u00DFe, J\u00FCrgen M\u00FCller-L\u00FCdenscheidt! \U0001F389 \"quoted\"" << "x" << false;
        QTest::newRow("long ASCII") << QString("Newsletter Team ").repeated(8).trimmed()
                                    << QString("Organisation ").repeated(10).trimmed() << false;
        QTest::newRow("long non-ASCII") << QString("\u00C4\u00D6\u00DC\u20AC").repeated(30)
                                        << QString("\u00E4").repeated(70) << false;
    }
    void displayNameRoundTrip() {
        QFETCH(QString, name);
        QFETCH(QString, organization);
        QFETCH(bool, pythonExact);
        App().ConfigDetails["MailSenderName"] = name;
        App().ConfigDetails["MailOrganization"] = organization;
        App().ConfigDetails["MailFromAddress"] = "news@example.org";
        const QByteArray raw = BuildEmailMessage("anna@example.org", "S", "T", "", false).ToBytes();
        const OutgoingMessage parsed = OutgoingMessage::Parse(raw);
        InternetAddressList* from = g_mime_message_get_from(parsed.Native());
        // A comma in the name that was not protected would make two entries here.
        QCOMPARE(internet_address_list_length(from), 1);
        InternetAddress* mailbox = internet_address_list_get_address(from, 0);
        QCOMPARE(QString::fromUtf8(internet_address_get_name(mailbox)), name);
        QCOMPARE(parsed.SenderAddress(), QStringLiteral("news@example.org"));
        QCOMPARE(parsed.Header("Organization"), organization);
        const QString fault = LineLengthFault(raw);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QString error;
        const QJsonObject python = ReadWithPython(raw, &error);
        QVERIFY2(!python.isEmpty(), qPrintable(error));
        // GMime has to return the name exactly in every row. For Python this holds where the
        // column says so, while the address and the organization are compared in every row.
        if (pythonExact) QCOMPARE(python["fromName"].toString(), name);
        QCOMPARE(python["fromAddress"].toString(), QStringLiteral("news@example.org"));
        QCOMPARE(python["organization"].toString(), organization);
        QVERIFY2(python["defects"].toArray().isEmpty(), qPrintable(QJsonDocument(python).toJson()));
    }

    void lineBreakInValueAddsNoHeader() {
        const OutgoingMessage built = BuildEmailMessage("bob@example.org", "Hi <.FirstName>", "Dear <.FirstName>", "", false);
        const OutgoingMessage m = OutgoingMessage::Parse(built.ToBytes());
        QCOMPARE(m.Subject(), QStringLiteral("Hi BobBcc: evil@example.com"));
        QVERIFY(!m.HeaderNames().contains("Bcc", Qt::CaseInsensitive));
        QCOMPARE(m.Recipients(), QStringList{"bob@example.org"});
    }

    void mimeTree_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("attachments");
        QTest::addColumn<QString>("tree");
        QTest::newRow("text") << "Hello <.FirstName>" << "" << 0 << "text/plain";
        QTest::newRow("html") << "" << "<p>Hello <.FirstName></p>" << 0 << "text/html";
        QTest::newRow("none") << "" << "" << 0 << "text/html";
        QTest::newRow("both") << "Hello <.FirstName>" << "<p>Hello <.FirstName></p>" << 0
                              << "multipart/alternative[text/plain,text/html]";
        QTest::newRow("text with attachment") << "Hello <.FirstName>" << "" << 1 << "multipart/mixed[text/plain,application/pdf]";
        // The alternative container is nested inside the mixed one. Files placed beside the two
        // bodies in one alternative would count as further versions of the same text.
        QTest::newRow("both with attachments") << "Hello <.FirstName>" << "<p>Hello <.FirstName></p>" << 2
            << "multipart/mixed[multipart/alternative[text/plain,text/html],application/pdf,image/png]";
    }
    void mimeTree() {
        QFETCH(QString, text);
        QFETCH(QString, html);
        QFETCH(int, attachments);
        QFETCH(QString, tree);
        MailAttachments files;
        // 13 visible characters, the bytes 00 and 01 and the literal's terminating zero make 16.
        // The length has to be given, as a plain char pointer would end at the first zero.
        if (attachments > 0) files << MailAttachment::Make("report.pdf", QByteArray("%PDF-1.4 data\x00\x01", 16));
        if (attachments > 1) files << MailAttachment::Make("logo.png", QByteArray(300, '\x89'));
        const QByteArray raw = BuildEmailMessage("anna@example.org", "S", text, html, false, {}, {}, files).ToBytes();
        const OutgoingMessage m = OutgoingMessage::Parse(raw);
        GMimeObject* root = g_mime_message_get_mime_part(m.Native());
        QCOMPARE(Describe(root), tree);
        if (GMimeObject* plain = Leaf(root, "text/plain")) {
            QCOMPARE(BodyText(plain), QStringLiteral("Hello Zo\u00EB"));
            const GMimeContentEncoding e = g_mime_part_get_content_encoding(GMIME_PART(plain));
            // Either encoding keeps the lines short and ASCII; 7bit or 8bit would hand the
            // author's lines on as they are.
            QVERIFY(e == GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE || e == GMIME_CONTENT_ENCODING_BASE64);
            QCOMPARE(QByteArray(g_mime_object_get_content_type_parameter(plain, "charset")).toLower(), QByteArray("utf-8"));
        }
        // The row without bodies has an HTML part too, with nothing in it, so the html column is
        // asked as well.
        if (GMimeObject* rich = Leaf(root, "text/html"); rich && !html.isEmpty())
            QCOMPARE(BodyText(rich), QStringLiteral("<p>Hello Zo\u00EB</p>"));
        if (attachments > 0) {
            GMimeObject* pdf = Leaf(root, "application/pdf");
            QVERIFY(pdf);
            QCOMPARE(Content(pdf), files.first().data);
            QCOMPARE(QString::fromUtf8(g_mime_part_get_filename(GMIME_PART(pdf))), QStringLiteral("report.pdf"));
        }
        QCOMPARE(raw.count('\n'), raw.count("\r\n"));
    }

    void attachmentNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        QTest::newRow("quotes") << "Bericht \"Q1\" final.txt" << "Bericht \"Q1\" final.txt";
        QTest::newRow("non-ASCII") << "\u00DCbersicht M\u00E4rz \u20AC.txt" << "\u00DCbersicht M\u00E4rz \u20AC.txt";
        QTest::newRow("both and long") << QString("\"Sch\u00F6ne\" Gr\u00FC\u00DFe ").repeated(5) + ".txt"
                                       << QString("\"Sch\u00F6ne\" Gr\u00FC\u00DFe ").repeated(5) + ".txt";
        QTest::newRow("CR LF adds no header") << "evil\r\nX-Injected: 1.txt" << "evilX-Injected: 1.txt";
        QTest::newRow("lone LF and CR") << "a\nX-Injected: 1\rb.txt" << "aX-Injected: 1b.txt";
        // The literal is in two pieces because \x takes as many hex digits as follow, and the c
        // would have joined the 01. The tab, 01, 7F, the control character U+0085 and the line
        // separator U+2028 go; the letters stay.
        QTest::newRow("other control characters") << "a\tb\x01" "c\x7F\u0085d\u2028.txt" << "abcd.txt";
        // Nothing is left of the name, and the fixed word attachment takes its place.
        QTest::newRow("nothing but control characters") << "\r\n\t" << "attachment";
    }
    void attachmentNames() {
        QFETCH(QString, name);
        QFETCH(QString, written);
        const MailAttachments files{MailAttachment::Make(name, "line one\nline two\n", "text/plain")};
        const QByteArray raw = BuildEmailMessage("anna@example.org", "S", "T", "", false, {}, {}, files).ToBytes();
        const OutgoingMessage m = OutgoingMessage::Parse(raw);
        GMimeMultipart* mixed = GMIME_MULTIPART(g_mime_message_get_mime_part(m.Native()));
        QCOMPARE(g_mime_multipart_get_count(mixed), 2);
        GMimeObject* part = g_mime_multipart_get_part(mixed, 1);
        QCOMPARE(QString::fromUtf8(g_mime_part_get_filename(GMIME_PART(part))), written);
        QVERIFY(!g_mime_object_get_header(part, "X-Injected"));
        // The data has bare line feeds and the type text/plain, and still comes back byte for
        // byte: the line ends of an attachment are not turned into CR LF as those of a body are.
        QCOMPARE(Content(part), files.first().data);
        for (char ch : raw) QVERIFY(static_cast<unsigned char>(ch) < 128);
        QString error;
        const QJsonObject python = ReadWithPython(raw, &error);
        QVERIFY2(!python.isEmpty(), qPrintable(error));
        QCOMPARE(python["attachments"].toArray().size(), 1);
        QCOMPARE(python["attachments"].toArray().first().toString(), written);
    }

    // A content type that is no "type/subtype" cannot carry text into the part header.
    void attachmentTypeIsChecked() {
        // The given type holds a line break and a second field. It is not repaired: the part falls
        // back to application/octet-stream.
        const MailAttachments files{MailAttachment::Make("a.bin", "x", "text/plain\r\nX-Injected: 1")};
        const OutgoingMessage m = OutgoingMessage::Parse(
            BuildEmailMessage("anna@example.org", "S", "T", "", false, {}, {}, files).ToBytes());
        GMimeObject* part = g_mime_multipart_get_part(GMIME_MULTIPART(g_mime_message_get_mime_part(m.Native())), 1);
        QCOMPARE(MimeType(part), QByteArray("application/octet-stream"));
        QVERIFY(!g_mime_object_get_header(part, "X-Injected"));
    }

    // Custom header lines cannot change the shape, the parties or the identity of the message.
    void customHeadersCannotSetStructure() {
        App().ConfigDetails["MailFromAddress"] = "news@example.org";
        // Eleven names that are refused, in mixed letter case, and two that pass. Content is one
        // of these two, so names are compared whole, and sharing a beginning with Content-Type is
        // not enough.
        App().ConfigDetails["CustomMessageHeaders"] =
            "Content-Type=text/plain\ncontent-transfer-encoding=7bit\nMIME-Version=2.0\nFrom=evil@example.com\n"
            "TO=evil@example.com\nCc=evil@example.com\nBcc=evil@example.com\nSubject=Other\nDate=yesterday\n"
            "Message-ID=<fixed@example.com>\nX-MailerIDTag=fixed\nX-Fine=yes\nContent=not structural";
        // The length counts characters of the decoded text, which is what mid() below needs; the
        // size of the file in bytes could differ.
        const qsizetype logBefore = LogText().size();
        const QByteArray raw = BuildEmailMessage("anna@example.org", "Mine", "Text", "<p>Html</p>", false).ToBytes();
        const OutgoingMessage m = OutgoingMessage::Parse(raw);
        QCOMPARE(Describe(g_mime_message_get_mime_part(m.Native())), QStringLiteral("multipart/alternative[text/plain,text/html]"));
        QCOMPARE(m.Sender(), QStringLiteral("news@example.org"));
        QCOMPARE(m.Recipients(), QStringList{"anna@example.org"});
        QCOMPARE(m.Subject(), QStringLiteral("Mine"));
        QVERIFY(m.MailerIDTag() != "fixed");
        QVERIFY(m.Header("Message-ID") != "<fixed@example.com>");
        QCOMPARE(m.Header("X-Fine"), QStringLiteral("yes"));
        QCOMPARE(m.Header("Content"), QStringLiteral("not structural"));
        QStringList lower;
        for (const QString& n : m.HeaderNames()) lower << n.toLower();
        for (const char* name : {"mime-version", "from", "to", "subject", "date", "message-id", "x-maileridtag"})
            QVERIFY2(lower.count(name) == 1, qPrintable(lower.join(',')));
        QVERIFY(!lower.contains("cc") && !lower.contains("bcc"));
        const QByteArray head = HeaderSection(raw).toLower();
        QCOMPARE(head.count("\ncontent-type:"), 1);
        QVERIFY(!head.contains("content-transfer-encoding"));
        QVERIFY(!head.contains("text/plain"));
        const QString log = LogText().mid(logBefore);
        // The log repeats a name as it is written in the setting, so TO and
        // content-transfer-encoding are looked for in that spelling.
        for (const char* name : {"Content-Type", "content-transfer-encoding", "MIME-Version", "From", "TO", "Cc", "Bcc",
                                 "Subject", "Date", "Message-ID", "X-MailerIDTag"})
            QVERIFY2(log.contains(QStringLiteral("The custom message header \"%1\" was skipped").arg(name)), name);
        QVERIFY(!log.contains("\"X-Fine\""));
        // Once for the setting, not once per recipient.
        QVERIFY(!BuildEmailMessage("bob@example.org", "Mine", "Text", "", false).IsNull());
        // Two messages were built from the same setting, and the log still has one entry for each
        // of the eleven names, not 22 in all.
        QCOMPARE(LogText().mid(logBefore).count("was skipped"), 11);
    }

    void noSenderIsAFailure() {
        for (const char* key : {"MailFromAddress", "SystemMailAccountAddress", "MailReplyToAddress", "MailSenderName"})
            App().ConfigDetails[key] = QString();
        // A message that cannot be built comes back as a null object with the reason in ErrorText,
        // so a caller has to test IsNull before using it.
        const OutgoingMessage none = BuildEmailMessage("anna@example.org", "S", "T", "", false);
        QVERIFY(none.IsNull());
        QVERIFY2(none.ErrorText().contains("no sender"), qPrintable(none.ErrorText()));
        // A name or a reply address alone is no sender either.
        App().ConfigDetails["MailSenderName"] = "Team";
        App().ConfigDetails["MailReplyToAddress"] = "reply@example.org";
        QVERIFY(BuildEmailMessage("anna@example.org", "S", "T", "", false).IsNull());
        App().ConfigDetails["SystemMailAccountAddress"] = "system@example.org";
        QCOMPARE(BuildEmailMessage("anna@example.org", "S", "T", "", false).SenderAddress(), QStringLiteral("system@example.org"));
    }

    // Every message gets an identifier of its own, also when built back to back.
    void messageIdsAreUnique() {
        QSet<QString> ids;
        constexpr int count = 100000;
        ids.reserve(count);
        for (int i = 0; i < count; ++i) ids.insert(NewMessageIdentifier());
        // A set drops duplicates, so its size equals the count exactly when no identifier came
        // twice.
        QCOMPARE(ids.size(), count);
        QSet<QString> built;
        for (int i = 0; i < 300; ++i) {
            const QString id = OutgoingMessage::Parse(BuildEmailMessage("anna@example.org", "S", "T", "", false).ToBytes())
                                   .Header("Message-ID");
            QVERIFY2(QRegularExpression("\\A<\\d{39,}@example\\.org>\\z").match(id).hasMatch(), qPrintable(id));
            built.insert(id);
        }
        QCOMPARE(built.size(), 300);
    }

    // The builder takes the recipient's values from its caller and reads no file: a message
    // built from what was read before is the one built with the read, and one built from
    // data given by hand shows that data, whatever the files hold.
    void builderReadsNoFile() {
        App().ConfigDetails["SystemMailAccountAddress"] = "system@example.org";
        const QString text = "<.FirstName>|<.ListDescription>|<.CommandErrors>|<.BasicProfileText>";
        // The pointer from Leaf is good only while parsed lives; the text is copied into the
        // returned QString before parsed goes away.
        const auto body = [](const OutgoingMessage& built) {
            const OutgoingMessage parsed = OutgoingMessage::Parse(built.ToBytes());
            return BodyText(Leaf(g_mime_message_get_mime_part(parsed.Native()), "text/plain"));
        };
        RecipientData read;
        read.used = PlaceholdersUsedIn(text);
        QVERIFY(ReadRecipientData("anna@example.org", QString(), read));
        // No profile and no list are filled in, just the three defaults. The name and the list
        // description therefore come out empty, and the two messages given here appear in the
        // text.
        RecipientData given;
        given.defaultLanguage = "English";
        given.noProfileFoundMessage = "Given by the caller.";
        given.defaultIllogicalAction = "Given errors.";
        QString fromRead, fromGiven;
        {
            // The traces live in this block alone. The read came before it, and BuildEmailMessage,
            // which reads for itself, comes after it, so a statement seen here would be the
            // builder's own.
            StatementTrace profiles(App().DBUserProfiles), lists(App().DBMailingLists),
                languages(App().DBMailingLanguages);
            fromRead = body(BuildPersonalMessage(read, "anna@example.org", "S", text, "", false, {}, "News"));
            fromGiven = body(BuildPersonalMessage(given, "anna@example.org", "S", text, "", false, {}, "News"));
            QCOMPARE(profiles.statements + lists.statements + languages.statements, QStringList());
        }
        QCOMPARE(fromRead, body(BuildEmailMessage("anna@example.org", "S", text, "", false, {}, "News")));
        QCOMPARE(fromRead, QStringLiteral("Zo\u00EB|Monthly news|That makes no sense.|anna@example.org\r\n\r\n"
                                          "Mr Zo\u00EB <script>x</script> & Co\r\n\r\n\u2714 News: Monthly news"));
        QCOMPARE(fromGiven, QStringLiteral("||Given errors.|Given by the caller."));
    }

    void htmlValuesAreEscaped() {
        // LastName is a value and gets escaped in HTML; BasicProfileHTML is ready-made markup with
        // tags of its own, which have to remain.
        const QByteArray raw = BuildEmailMessage("anna@example.org", "S", "<.LastName>", "<p><.LastName></p><.BasicProfileHTML>", false).ToBytes();
        const OutgoingMessage parsed = OutgoingMessage::Parse(raw);
        GMimeObject* root = g_mime_message_get_mime_part(parsed.Native());
        const QString html = BodyText(Leaf(root, "text/html"));
        QVERIFY2(html.startsWith("<p>&lt;script&gt;x&lt;/script&gt; &amp; Co</p><br>"), qPrintable(html));
        QVERIFY(html.contains("<b><u>anna@example.org</u></b>"));
        QVERIFY(html.contains("&#10004;&nbsp;<b>News</b>:&nbsp;Monthly news<br>"));
        QCOMPARE(BodyText(Leaf(root, "text/plain")), QStringLiteral("<script>x</script> & Co"));
    }

    void commandLinkKeepsSubject() {
        const QByteArray raw =
            BuildEmailMessage("anna@example.org", "S", "<.RemoveFromListLink>|<.RemoveFromListSubject>", "", false, {}, "News").ToBytes();
        App().ConfigDetails["SystemMailAccountAddress"] = QString();
        const OutgoingMessage parsed = OutgoingMessage::Parse(raw);
        GMimeObject* root = g_mime_message_get_mime_part(parsed.Native());
        const QStringList parts = BodyText(root).split(u'|');
        QCOMPARE(parts.size(), 2);
        const QString subject = parts[1];
        QCOMPARE(subject, CommandMailSubject("*RemoveFromList*News**"));
        QCOMPARE(QByteArray::fromBase64(subject.mid(2).toLatin1()), QByteArray("*RemoveFromList*News**"));
        const QUrl link(parts[0]);
        QCOMPARE(link.scheme(), QStringLiteral("mailto"));
        QVERIFY(!parts[0].contains(u'#'));
        // Base64 may hold a plus sign, and a decoder that follows the form rules turns a bare plus
        // into a blank, so it has to be percent-encoded. A bare hash sign would end the query
        // early.
        QVERIFY(!parts[0].mid(parts[0].indexOf(u'?')).contains(u'+'));
        QCOMPARE(QUrlQuery(link).queryItemValue("Subject", QUrl::FullyDecoded), subject);
    }

    void failedQueryGivesNoMessage() {
        // Closing the profile database makes the next query fail. The builder must then return no
        // message, since one without the recipient's values could still be sent.
        App().DBUserProfiles.Close();
        const OutgoingMessage m = BuildEmailMessage("anna@example.org", "S", "T", "", false);
        QVERIFY(m.IsNull());
        QVERIFY(!m.ErrorText().isEmpty());
        // The connection is shared through App(), so it is opened again with the built-in key, and
        // one more build shows that it works.
        QVERIFY(App().DBUserProfiles.Open(Paths::Databases() + "/UserProfiles.db", BuiltinKey()));
        QVERIFY(!BuildEmailMessage("anna@example.org", "S", "T", "", false).IsNull());
    }
};

QTEST_GUILESS_MAIN(MessagesTest)
#include "messages_test.moc"
