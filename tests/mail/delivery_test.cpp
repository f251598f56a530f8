// Personalised messages built from the real encrypted databases, delivered over SMTP
// to the test server on loopback, and read back from what the server received.
#include <gmime/gmime.h>

#include "sending/RecipientMessage.h"
#include "transport/SmtpSocket.h"
#include "support/MailServers.h"
#include "MailDatabases.h"
#include "MimeParts.h"

#include <QJsonArray>
#include <QtTest>

namespace {

// Every leaf of a message in order, as "type[; filename]" -> decoded content.
QList<QPair<QString, QByteArray>> Leaves(GMimeObject* object) {
    // Goes depth first, so the list keeps the order in which a reader meets the parts; the
    // containers themselves are left out. A node that is not multipart is cast to GMimePart, so
    // the tree must hold no embedded message parts.
    QList<QPair<QString, QByteArray>> leaves;
    if (GMIME_IS_MULTIPART(object)) {
        GMimeMultipart* multipart = GMIME_MULTIPART(object);
        for (int i = 0; i < g_mime_multipart_get_count(multipart); ++i)
            leaves += Leaves(g_mime_multipart_get_part(multipart, i));
        return leaves;
    }
    QString label = QString::fromUtf8(MimeType(object));
    if (const char* name = g_mime_part_get_filename(GMIME_PART(object))) label += QStringLiteral("; ") + QString::fromUtf8(name);
    leaves.append({label, Content(object)});
    return leaves;
}

// The header fields of a parsed message, decoded, in order.
QStringList DecodedHeaders(const OutgoingMessage& m) {
    QStringList lines;
    for (const QString& name : m.HeaderNames()) lines << name + QStringLiteral(": ") + m.Header(name);
    return lines;
}

QByteArray HeaderSection(const QByteArray& raw) { return raw.left(raw.indexOf("\r\n\r\n")); }

// Takes the raw bytes once; the test later compares the server's copy with these and not with a
// second rendering. Sender and recipients go in as the SMTP envelope, which is separate from the
// header fields in the bytes.
MailEnvelope EnvelopeOf(const OutgoingMessage& m, const QString& id) {
    MailEnvelope envelope;
    envelope.identifier = id;
    envelope.sender = m.SenderAddress();
    envelope.recipients = m.Recipients();
    envelope.raw = m.ToBytes();
    envelope.tag = m.MailerIDTag();
    return envelope;
}

}  // namespace

// One test that goes the whole way: three profiles are written to the databases, a message is
// built for each, an SmtpSocket sends them to an SmtpTestServer, and the server's copies are
// parsed and compared. The profiles are chosen for what they carry: non-ASCII names, HTML markup,
// and a line break followed by text that looks like a header.
class DeliveryTest : public QObject {
    Q_OBJECT
    MailDatabases* m_db = nullptr;
    TestCertificates m_certificates;

private Q_SLOTS:
    // The order matters: the mail library is set up before a message is built, and the databases
    // are opened before languages, lists and profiles are added to them.
    void initTestCase() {
        InitializeMailLibrary();
        QVERIFY2(m_certificates.IsValid(), qPrintable(m_certificates.Error()));
        m_db = new MailDatabases;
        QVERIFY(m_db->Open());
        QVERIFY(MailDatabases::AddLanguage("English", true, "No profile found.", "That makes no sense."));
        QVERIFY(MailDatabases::AddList("News", "Monthly news"));
        QVERIFY(MailDatabases::AddProfile("anna@example.org", "Zo\u00EB", "M\u00FCller", "News,OK,2023-04-05 06:07:08|"));
        QVERIFY(MailDatabases::AddProfile("chris@example.org", "Chris", "<b>Bold</b> & Co", "News,OK,2022-01-01 00:00:00|"));
        QVERIFY(MailDatabases::AddProfile("bob@example.org", "Bob\r\nBcc: evil@example.com", "Smith", "News,OK,2021-02-03 04:05:06|"));
        Dictionary& c = App().ConfigDetails;
        c["MailFromAddress"] = "news@example.org";
        // The headers are checked to be ASCII, so this name has to travel as encoded words. The
        // emoji is a surrogate pair in QString and takes four bytes in UTF-8.
        c["MailSenderName"] = "Gr\u00FC\u00DFe vom \u201ETeam\u201C \U0001F4E8";
        c["SystemMailAccountAddress"] = "system@example.org";
        c["MailOrganization"] = "B\u00E4ckerei M\u00FCller";
    }
    void cleanupTestCase() { delete m_db; }

    void deliveredMessagesReadBackUnchanged() {
        // Three of the lines test a step on the way: 100 characters are more than the 76 a
        // quoted-printable line may have, a leading dot has to be doubled for SMTP and made single
        // again by the receiver, and a blank at the end of a line may get lost unless it is
        // encoded.
        const QString text = QStringLiteral(
            "Dear <.FirstName> <.LastName>,\n"
            "<IF <.LastName> CONTAINS \"M\u00FC\" THEN>Gr\u00FC\u00DFe nach M\u00FCnchen!<ELSE>Hello!</IF>\n"
            "From the team: a line of 100 characters follows.\n") + QString(100, u'x') +
            QStringLiteral("\n.a line that starts with a dot\nTrailing blank \nLeave: <.RemoveFromListLink>\n");
        const QString html = QStringLiteral("<p>Dear <.FirstName> <.LastName>,</p>\n<p>\u20AC 5 \u2014 <.SQLDate></p>");
        // The data holds a zero byte, so the length is given: a plain char pointer would end
        // there. The 1 taken off sizeof is the literal's own terminating zero. No type is passed
        // to Make, and the file still has to arrive as application/pdf.
        const MailAttachments files{
            MailAttachment::Make(QStringLiteral("Bericht \"M\u00E4rz\" \u20AC.pdf"), QByteArray("%PDF-1.4\n\x00\x01\xFF data", sizeof("%PDF-1.4\n\x00\x01\xFF data") - 1)),
        };
        struct Case {
            QString recipient;
            QString subject;
            MailAttachments attachments;
        };
        const QList<Case> cases = {
            {QStringLiteral("anna@example.org"), QStringLiteral("Gr\u00FC\u00DFe \U0001F389 f\u00FCr <.FirstName>"), {}},
            {QStringLiteral("chris@example.org"), QStringLiteral("Your report, <.FirstName>"), files},
            {QStringLiteral("bob@example.org"), QStringLiteral("Hi <.FirstName>"), {}},
        };
        QList<OutgoingMessage> built;
        for (const Case& c : cases) {
            built << BuildEmailMessage(c.recipient, c.subject, text, html, false, {}, QStringLiteral("News"), c.attachments);
            QVERIFY2(!built.last().IsNull(), qPrintable(built.last().ErrorText()));
        }

        SmtpTestServer::Options options;
        options.tls = false;
        SmtpTestServer server(m_certificates, options);
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        SmtpSocket socket;
        socket.SetAddress(QStringLiteral("127.0.0.1"));
        socket.SetPort(server.Port());
        socket.SetSecure(false);
        socket.SetTimeouts(5000, 5000);
        QStringList events;
        // The handlers are connected before SendMail and write to one shared list, so the list
        // shows what was signalled and also in which order.
        QObject::connect(&socket, &SmtpSocket::MessageSent,
                         [&events](const MailEnvelope& m) { events << QStringLiteral("sent:") + m.identifier; });
        QObject::connect(&socket, &SmtpSocket::ServerError, [&events](int code, const QString& text, const MailEnvelope&) {
            events << QStringLiteral("refused:%1 %2").arg(code).arg(text);
        });
        QObject::connect(&socket, &SmtpSocket::MailSent, [&events] { events << QStringLiteral("all-sent"); });
        QObject::connect(&socket, &SmtpSocket::Error, [&events](int code) { events << QStringLiteral("error:%1").arg(code); });
        QList<MailEnvelope> envelopes;
        for (int i = 0; i < built.size(); ++i) {
            envelopes << EnvelopeOf(built[i], QStringLiteral("m%1").arg(i));
            socket.AppendMessage(envelopes.last());
        }
        socket.SendMail();
        // The delivery runs in the event loop, which this wait keeps turning. It ends at all-sent
        // or at an error; a refusal is no end of its own and shows up in the comparison that
        // follows.
        QTRY_VERIFY_WITH_TIMEOUT(!events.isEmpty() && (events.last() == u"all-sent" || events.last().startsWith(u"error:")),
                                 15000);
        QCOMPARE(events, QStringList({"sent:m0", "sent:m1", "sent:m2", "all-sent"}));
        socket.DisconnectFromServer();

        const QList<QJsonObject> received = server.Envelopes();
        // Received and built messages are paired by index, which works because they were sent one
        // after another in the order shown by the events.
        QCOMPARE(received.size(), cases.size());
        for (int i = 0; i < cases.size(); ++i) {
            const QJsonObject& envelope = received[i];
            QCOMPARE(envelope.value("mail_from").toString(), QStringLiteral("news@example.org"));
            QCOMPARE(envelope.value("rcpt_tos").toArray(), QJsonArray({cases[i].recipient}));

            // The text on the wire is the text that was built, byte for byte (all ASCII).
            const QByteArray data = envelope.value("data").toString().toUtf8();
            QCOMPARE(data, envelopes[i].raw);
            // char may be signed, and a byte such as 0xC3 would then be negative and pass the
            // test; the cast prevents that.
            for (char ch : data) QVERIFY(static_cast<unsigned char>(ch) < 128);
            QCOMPARE(data.count('\n'), data.count("\r\n"));

            // Read back, it has the same headers and the same decoded bodies.
            const OutgoingMessage sent = OutgoingMessage::Parse(envelopes[i].raw);
            const OutgoingMessage got = OutgoingMessage::Parse(data);
            QVERIFY(!got.IsNull());
            QCOMPARE(DecodedHeaders(got), DecodedHeaders(sent));
            QCOMPARE(got.MailerIDTag(), built[i].MailerIDTag());
            QCOMPARE(got.Header("Message-ID"), built[i].Header("Message-ID"));
            QCOMPARE(got.Sender(), QStringLiteral("Gr\u00FC\u00DFe vom \u201ETeam\u201C \U0001F4E8 <news@example.org>"));
            QCOMPARE(got.ToAddresses(), QStringList{cases[i].recipient});
            QCOMPARE(got.Header("Organization"), QStringLiteral("B\u00E4ckerei M\u00FCller"));
            const auto leaves = Leaves(g_mime_message_get_mime_part(got.Native()));
            QCOMPARE(leaves, Leaves(g_mime_message_get_mime_part(sent.Native())));
            QCOMPARE(leaves.size(), cases[i].attachments.isEmpty() ? 2 : 3);
            QCOMPARE(leaves[0].first, QStringLiteral("text/plain"));
            QCOMPARE(leaves[1].first, QStringLiteral("text/html"));
            const QString plain = QString::fromUtf8(leaves[0].second);
            // The line of 100 letters comes back in one piece between its line ends, the dot is
            // single again, and the line feeds of the text have become CR LF.
            QVERIFY2(plain.contains(QStringLiteral("\r\n") + QString(100, u'x') + QStringLiteral("\r\n.a line that starts with a dot\r\nTrailing blank \r\n")),
                     qPrintable(plain));
            QVERIFY(QString::fromUtf8(leaves[1].second).contains(QStringLiteral("\u20AC 5 \u2014 ")));
            if (!cases[i].attachments.isEmpty()) {
                QCOMPARE(leaves[2].first, QStringLiteral("application/pdf; ") + files.first().name);
                QCOMPARE(leaves[2].second, files.first().data);
            }
        }

        // Per recipient: subject and bodies personalised, HTML values escaped.
        const OutgoingMessage anna = OutgoingMessage::Parse(received[0].value("data").toString().toUtf8());
        QCOMPARE(anna.Subject(), QStringLiteral("Gr\u00FC\u00DFe \U0001F389 f\u00FCr Zo\u00EB"));
        const auto annaLeaves = Leaves(g_mime_message_get_mime_part(anna.Native()));
        // This last name contains the letters asked for and selects the THEN text; the second
        // profile's name does not and gets Hello! below.
        QVERIFY(QString::fromUtf8(annaLeaves[0].second).startsWith(
            QStringLiteral("Dear Zo\u00EB M\u00FCller,\r\nGr\u00FC\u00DFe nach M\u00FCnchen!\r\nFrom the team")));
        const OutgoingMessage chris = OutgoingMessage::Parse(received[1].value("data").toString().toUtf8());
        QCOMPARE(chris.Subject(), QStringLiteral("Your report, Chris"));
        const auto chrisLeaves = Leaves(g_mime_message_get_mime_part(chris.Native()));
        QVERIFY(QString::fromUtf8(chrisLeaves[0].second).startsWith(QStringLiteral("Dear Chris <b>Bold</b> & Co,\r\nHello!\r\n")));
        // The same value as in the plain text, where markup has no meaning and stays as typed;
        // here its brackets and the ampersand are written as entities.
        QVERIFY(QString::fromUtf8(chrisLeaves[1].second).startsWith(
            QStringLiteral("<p>Dear Chris &lt;b&gt;Bold&lt;/b&gt; &amp; Co,</p>")));

        // A line break in a value becomes no header of its own on the wire.
        const QByteArray bobData = received[2].value("data").toString().toUtf8();
        // Looks at the raw lines, so the check does not depend on how a parser files the fields.
        // The word may stand inside the subject, but not at the start of a line.
        for (const QByteArray& line : HeaderSection(bobData).split('\n'))
            QVERIFY2(!line.toLower().startsWith("bcc"), line.constData());
        const OutgoingMessage bob = OutgoingMessage::Parse(bobData);
        // The CR LF is taken out and nothing put in its place, so Bob and Bcc run together in one
        // subject.
        QCOMPARE(bob.Subject(), QStringLiteral("Hi BobBcc: evil@example.com"));
        QVERIFY(!bob.HeaderNames().contains(QStringLiteral("Bcc"), Qt::CaseInsensitive));
        QCOMPARE(bob.Recipients(), QStringList{"bob@example.org"});
    }
};

QTEST_GUILESS_MAIN(DeliveryTest)
#include "delivery_test.moc"
