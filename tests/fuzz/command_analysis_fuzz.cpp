// libFuzzer target: one input is a raw mail as POP3 TOP delivers it. Runs every part of
// the command mail analysis that needs no database: the parse, the subject decoding,
// the recognition and the parameter fields, the token check, the sender's address and
// the search of a returned mail for its address and tag.
#include "mail/CommandTokens.h"
#include "selfservice/CommandMailInfo.h"
#include "selfservice/CommandRecognition.h"
#include "selfservice/ReceivedMail.h"
#include "selfservice/SenderAddress.h"
#include "selfservice/SubjectDecoding.h"
#include "settings/AppState.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool prepared = [] {
        QByteArray secret;
        for (int i = 0; i < 32; ++i) secret += char(i);
        App().ConfigDetails.insert(QStringLiteral("CommandTokenSecret"), QString::fromLatin1(secret.toHex()));
        return true;
    }();
    (void)prepared;
    const ReceivedMail mail = ReceivedMail::FromRaw(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QString subject = SubjectDecoding::Decode(mail.Subject);
    const CommandRecognition::Recognized command = CommandRecognition::Recognize(subject);
    CommandRecognition::SplitFields(command.parameters, 11);
    CommandRecognition::SplitFields(command.parameters, 13);
    const QString sender = SenderAddress(mail.FromAddress);
    CommandTokens::IsValid(command.token, sender, CommandMailKindName(command.kind), command.label);
    CommandRecognition::ExtractEMailAddress(QString::fromUtf8(mail.FromAddress));
    CommandRecognition::ReturnedMailRecipient(mail.BodyPlainText + mail.BodyHTML);
    if (CommandRecognition::MayQuoteMailerTag(QByteArrayView(mail.RawText)))
        CommandRecognition::ReturnedMailRecipient(QString::fromUtf8(mail.RawText));
    return 0;
}
