#pragma once
// Oversized and garbled command mails, by name: what the analysis must end with a result
// for (analysis_test) and how long it may take for each (command_analysis_bench).
#include "SelfServiceFixture.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace SelfServiceFixture {
struct HostileMail {
    const char* name;
    QByteArray mail;
};

inline QList<HostileMail> HostileMails() {
    const QByteArray from = "anna@example.org";
    return {
        {"1 MB subject", RawMail(from, QByteArray(1 << 20, 'x'))},
        {"1 MB of unfinished encoded words", RawMail(from, QByteArray("=?x?Q?").repeated(170000))},
        {"encoded word without end", RawMail(from, "=?utf-8?Q?abc undeliverable")},
        {"10 MB body on one line", RawMail(from, "Undelivered Mail", QByteArray(10 << 20, 'a'))},
        {"10 MB of addresses",
         RawMail(from, "Undelivered Mail", QByteArray("a@bb X-MailerIDTag: 1 2\r\n").repeated(400000))},
        {"100000 tabs", RawMail(from, CommandSubject("*SubscribeList*News**" + QString(100000, u'\t')))},
        {"100000 tabs in an edit", RawMail(from, CommandSubject("*EditProfile**" + QString(100000, u'\t')))},
        {"NUL bytes", RawMail(QByteArray("anna@exa\0mple.org", 18), QByteArray("#!\0\0\0Kg==", 9), QByteArray(1000, '\0'))},
        {"broken Base64", RawMail(from, "#!====////++++****" + QByteArray(100000, '='))},
        {"invalid UTF-8", RawMail("\xff\xfe@\xc3\x28.org", "\xc3\x28\xa0\xa1 #!\xff\xfe", "\xe2\x82\x28\r\n")},
        {"long From", RawMail(QByteArray(1 << 20, '@'), "Hi")},
        {"long stars", RawMail(from, CommandSubject("*RemoveFromList*" + QString(300000, u'*')))},
        {"cut-off MIME",
         QByteArray("From: anna@example.org\r\nSubject: x\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n"
                    "--b\r\nContent-Type: text/plain\r\nContent-Transfer-Encoding: base64\r\n\r\nSGVsbG")},
    };
}
}  // namespace SelfServiceFixture
