// Outgoing messages built for a recipient from the real encrypted databases and read
// back with GMime: headers, encoded words, MIME tree, attachments, escaping.
#include <gmime/gmime.h>

#include "mail/MessageBuilding.h"
#include "mail/PlaceholderCollection.h"
#include "MailDatabases.h"
#include "MimeParts.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

namespace {

QString Describe(GMimeObject* object) {
    GMimeContentType* type = g_mime_object_get_content_type(object);
    QString text = QString::fromUtf8(g_mime_content_type_get_mime_type(type)).toLower();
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
    if (content.endsWith("\r\n")) content.chop(2);
    return QString::fromUtf8(content);
}

GMimeObject* Leaf(GMimeObject* object, const char* mimeType) {
    if (GMIME_IS_MULTIPART(object)) {
        GMimeMultipart* multipart = GMIME_MULTIPART(object);
        for (int i = 0; i < g_mime_multipart_get_count(multipart); ++i)
            if (GMimeObject* found = Leaf(g_mime_multipart_get_part(multipart, i), mimeType)) return found;
        return nullptr;
    }
    const char* type = g_mime_content_type_get_mime_type(g_mime_object_get_content_type(object));
    return QByteArray(type).toLower() == mimeType ? object : nullptr;
}

QByteArray HeaderSection(const QByteArray& raw) { return raw.left(raw.indexOf("\r\n\r\n")); }

}  // namespace

class MessagesTest : public QObject {
    Q_OBJECT
    MailDatabases* m_db = nullptr;

private Q_SLOTS:
    void initTestCase() {
        InitializeMailLibrary();
        m_db = new MailDatabases;
        QVERIFY(m_db->Open());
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
        c["MailSenderName"] = "Gr\u00FC\u00DFe, \"Team\"";
        c["MailOrganization"] = "B\u00E4ckerei M\u00FCller";
        c["MailPriority"] = "2";
        c["CustomMessageHeaders"] = "X-Campaign=Spring\r\nA=b=c\nX-Empty=\n=nothing\nno equals\n\nX-B = 2";
        const OutgoingMessage built = BuildEmailMessage("anna@example.org", "Hi", "Text", "", false);
        QVERIFY(!built.IsNull());
        const QByteArray raw = built.ToBytes();
        const OutgoingMessage m = OutgoingMessage::Parse(raw);
        QVERIFY(!m.IsNull());

        QCOMPARE(m.SenderAddress(), QStringLiteral("news@example.org"));
        QCOMPARE(m.Sender(), QStringLiteral("\"Gr\u00FC\u00DFe, \\\"Team\\\"\" <news@example.org>"));
        QCOMPARE(m.ToAddresses(), QStringList{"anna@example.org"});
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
        QVERIFY(QRegularExpression("\\A<\\d{22}@example\\.org>\\z").match(m.Header("Message-ID")).hasMatch());

        // The tag keys a queued reply: it survives the text form unchanged.
        const QString tag = built.MailerIDTag();
        QVERIFY(QRegularExpression("\\A\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d \\.\\.\\. \\d{8}\\d+\\z").match(tag).hasMatch());
        QCOMPARE(m.MailerIDTag(), tag);
        QCOMPARE(OutgoingMessage::Parse(m.ToBytes()).MailerIDTag(), tag);
        QVERIFY(BuildEmailMessage("anna@example.org", "Hi", "Text", "", false).MailerIDTag() != tag);

        // The system's headers keep their order.
        const QStringList names = m.HeaderNames();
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
            QVERIFY(line.size() <= 999);
            if (line.startsWith(' ') || line.startsWith('\t')) continue;
            const qsizetype colon = line.indexOf(':');
            QVERIFY2(colon > 0 && !line.mid(colon + 1).trimmed().isEmpty(), line.constData());
        }
    }

    void priorityAndSender_data() {
        QTest::addColumn<QString>("priority");
        QTest::addColumn<QString>("xPriority");
        QTest::addColumn<QString>("importance");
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
        QVERIFY(!m.HeaderNames().contains("Subject"));
    }

    void senderFromSystemMailbox() {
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
        QTest::newRow("typographic quotes") << "\u201EHallo\u201C \u2026" << "\"Hallo\" ...";
        QTest::newRow("long") << QString(12, u'x') + QString(" \u00E4\u00F6\u00FC wort").repeated(12)
                              << QString(12, u'x') + QString(" \u00E4\u00F6\u00FC wort").repeated(12);
        QTest::newRow("block stays in subject") << "<IF <.FirstName> EQUAL \"x\" THEN>a</IF>"
                                                << "<IF Zo\u00EB EQUAL \"x\" THEN>a</IF>";
    }
    void subjectRoundTrip() {
        QFETCH(QString, subject);
        QFETCH(QString, expected);
        const QByteArray raw = BuildEmailMessage("anna@example.org", subject, "T", "", false).ToBytes();
        QCOMPARE(OutgoingMessage::Parse(raw).Subject(), expected);
        for (const QByteArray& line : HeaderSection(raw).split('\n')) QVERIFY(line.size() <= 999);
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
        QTest::newRow("both with attachments") << "Hello <.FirstName>" << "<p>Hello <.FirstName></p>" << 2
            << "multipart/mixed[multipart/alternative[text/plain,text/html],application/pdf,image/png]";
    }
    void mimeTree() {
        QFETCH(QString, text);
        QFETCH(QString, html);
        QFETCH(int, attachments);
        QFETCH(QString, tree);
        MailAttachments files;
        if (attachments > 0) files << MailAttachment::Make("report.pdf", QByteArray("%PDF-1.4 data\x00\x01", 16));
        if (attachments > 1) files << MailAttachment::Make("logo.png", QByteArray(300, '\x89'));
        const QByteArray raw = BuildEmailMessage("anna@example.org", "S", text, html, false, {}, {}, files).ToBytes();
        const OutgoingMessage m = OutgoingMessage::Parse(raw);
        GMimeObject* root = g_mime_message_get_mime_part(m.Native());
        QCOMPARE(Describe(root), tree);
        if (GMimeObject* plain = Leaf(root, "text/plain")) {
            QCOMPARE(BodyText(plain), QStringLiteral("Hello Zo\u00EB"));
            const GMimeContentEncoding e = g_mime_part_get_content_encoding(GMIME_PART(plain));
            QVERIFY(e == GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE || e == GMIME_CONTENT_ENCODING_BASE64);
            QCOMPARE(QByteArray(g_mime_object_get_content_type_parameter(plain, "charset")).toLower(), QByteArray("utf-8"));
        }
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
        QTest::newRow("quotes") << "Bericht \"Q1\" final.txt";
        QTest::newRow("non-ASCII") << "\u00DCbersicht M\u00E4rz \u20AC.txt";
        QTest::newRow("both and long") << QString("\"Sch\u00F6ne\" Gr\u00FC\u00DFe ").repeated(5) + ".txt";
    }
    void attachmentNames() {
        QFETCH(QString, name);
        const MailAttachments files{MailAttachment::Make(name, "line one\nline two\n")};
        QCOMPARE(files.first().contentType, QStringLiteral("text/plain"));
        const QByteArray raw = BuildEmailMessage("anna@example.org", "S", "T", "", false, {}, {}, files).ToBytes();
        const OutgoingMessage m = OutgoingMessage::Parse(raw);
        GMimeObject* part = g_mime_multipart_get_part(GMIME_MULTIPART(g_mime_message_get_mime_part(m.Native())), 1);
        QCOMPARE(QString::fromUtf8(g_mime_part_get_filename(GMIME_PART(part))), name);
        QCOMPARE(Content(part), files.first().data);
        for (char ch : raw) QVERIFY(static_cast<unsigned char>(ch) < 128);
    }

    void htmlValuesAreEscaped() {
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
        QVERIFY(!parts[0].mid(parts[0].indexOf(u'?')).contains(u'+'));
        QCOMPARE(QUrlQuery(link).queryItemValue("Subject", QUrl::FullyDecoded), subject);
    }

    void failedQueryGivesNoMessage() {
        App().DBUserProfiles.Close();
        const OutgoingMessage m = BuildEmailMessage("anna@example.org", "S", "T", "", false);
        QVERIFY(m.IsNull());
        QVERIFY(!m.ErrorText().isEmpty());
        QVERIFY(App().DBUserProfiles.Open(Paths::Databases() + "/UserProfiles.db", BuiltinKey()));
        QVERIFY(!BuildEmailMessage("anna@example.org", "S", "T", "", false).IsNull());
    }
};

QTEST_GUILESS_MAIN(MessagesTest)
#include "messages_test.moc"
