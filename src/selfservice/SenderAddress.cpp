/*
 * Turns a raw From header into one checked address or the empty text. GMime's parser is tried
 * first, with FirstMailbox picking from its list; if that yields no address, a pattern search of
 * the header steps in. Either result must pass the same form check at the end.
 */
#include <gmime/gmime.h>

#include "selfservice/SenderAddress.h"

#include "mail/OutgoingMessage.h"
#include "selfservice/CommandRecognition.h"
#include "values/ValueForms.h"

namespace {
// The first mailbox of a list, looking into groups.
InternetAddressMailbox* FirstMailbox(InternetAddressList* list) {
    const int count = internet_address_list_length(list);
    for (int i = 0; i < count; ++i) {
        InternetAddress* address = internet_address_list_get_address(list, i);
        if (INTERNET_ADDRESS_IS_MAILBOX(address)) return INTERNET_ADDRESS_MAILBOX(address);
        // An empty group, such as "undisclosed-recipients:;", gives null, and the loop goes on to
        // the next entry.
        if (INTERNET_ADDRESS_IS_GROUP(address)) {
            InternetAddressList* members = internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address));
            if (members)
                if (InternetAddressMailbox* inner = FirstMailbox(members)) return inner;
        }
    }
    return nullptr;
}
}  // namespace

QString SenderAddress(const QByteArray& fromHeader) {
    InitializeMailLibrary();
    QString address;
    bool parsed = false;
    // GMime reads a C string: a NUL ends the header for it.
    const QByteArray header(fromHeader.constData(), qsizetype(qstrnlen(fromHeader.constData(), size_t(fromHeader.size()))));
    if (InternetAddressList* list = internet_address_list_parse(nullptr, header.constData())) {
        if (InternetAddressMailbox* mailbox = FirstMailbox(list)) {
            const char* mailboxAddress = internet_address_mailbox_get_addr(mailbox);
            if (mailboxAddress && *mailboxAddress) {
                address = QString::fromUtf8(mailboxAddress);
                // Set even if the address fails the form check later; such a header gives the
                // empty text, not a second try by pattern.
                parsed = true;
            }
        }
        // The mailbox belongs to the list, so its address is copied into the QString before this
        // release.
        g_object_unref(list);
    }
    if (!parsed) address = CommandRecognition::ExtractEMailAddress(QString::fromUtf8(fromHeader));
    return ValueForms::IsValidEMailAddress(address) ? address : QString();
}
