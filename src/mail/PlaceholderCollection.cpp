#include "mail/PlaceholderCollection.h"

#include "mail/CommandTokens.h"
#include "settings/Settings.h"
#include "platform/DateTimes.h"
#include "values/ValueForms.h"
#include "texts/Say1.h"

#include <QDateTime>
#include <QLocale>
#include <QUrl>

namespace {

bool FlagSetting(const QString& key, bool fallback) {
    // A mark left blank counts as the fallback: an internal-use field stays out of mails.
    return Settings::Text(key).trimmed().isEmpty() ? fallback : Settings::Flag(key, fallback);
}

// The vocabulary's token for a name ("FirstName" -> "<.FirstName>"), the shared text
// of VocabularyTokens(). Names are literals: they are remembered by address, so a
// recipient's 41 lookups cost no string hashing.
QString Token(const char* name) {
    static const QHash<QByteArray, QString> tokens = [] {
        QHash<QByteArray, QString> table;
        for (const QString& token : VocabularyTokens())
            table.insert(token.mid(2, token.size() - 3).toLatin1(), token);
        return table;
    }();
    thread_local QHash<const char*, QString> byAddress;
    if (const auto known = byAddress.constFind(name); known != byAddress.constEnd()) return known.value();
    const QString token = tokens.value(QByteArray::fromRawData(name, qsizetype(qstrlen(name))));
    byAddress.insert(name, token);
    return token;
}

QString CustomFieldToken(int n) {
    static const char* const names[] = {"CustomField1", "CustomField2", "CustomField3",
                                        "CustomField4", "CustomField5", "CustomField6"};
    return Token(names[n - 1]);
}

// Column and setting names of the six custom fields, made once.
const QString& CustomFieldColumn(int n) {
    static const QStringList names = [] {
        QStringList list;
        for (int i = 1; i <= 6; ++i) list << QStringLiteral("CustomField%1").arg(i);
        return list;
    }();
    return names[n - 1];
}

const QString& CustomFieldFlagKey(int n) {
    static const QStringList names = [] {
        QStringList list;
        for (int i = 1; i <= 6; ++i) list << QStringLiteral("CustomField%1InternalUseFlag").arg(i);
        return list;
    }();
    return names[n - 1];
}

// True when the text begins with a date-time of the form yyyy-mm-dd hh:mm:ss.
bool StartsWithSqlDateTime(QStringView text) {
    static constexpr char16_t kForm[] = u"0000-00-00 00:00:00";
    constexpr qsizetype length = std::size(kForm) - 1;
    if (text.size() < length) return false;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = text[i].unicode();
        if (kForm[i] == u'0' ? (c < u'0' || c > u'9') : c != kForm[i]) return false;
    }
    return true;
}

struct CommandLink {
    const char* name;      // command word between the asterisks
    bool withList;         // the list label follows the command word
    const char* link;      // link token name
    const char* subject;   // subject token name
};

const CommandLink kCommandLinks[] = {
    {"RemoveFromList", true, "RemoveFromListLink", "RemoveFromListSubject"},
    {"ShowProfile", false, "ShowProfileLink", "ShowProfileSubject"},
    {"DeleteProfile", false, "DeleteProfileLink", "DeleteProfileSubject"},
    {"ConfirmOptIn", true, "OptInConfirmLink", "OptInConfirmSubject"},
    {"ConfirmOptOut", true, "OptOutConfirmLink", "OptOutConfirmSubject"},
};

struct ListState {
    const char* state;
    const char* namesToken;
    QString textMark;
    QString htmlMark;
};

const QList<ListState>& ListStates() {
    static const QList<ListState> states = {
        {ValueForms::kStateOk, "SubscribedLists", QStringLiteral("\u2714 "), QStringLiteral("&#10004;&nbsp;<b>")},
        {ValueForms::kStateOptIn, "OptInLists", QStringLiteral("\u2026 "), QStringLiteral("&#133;&nbsp;<b>")},
        {ValueForms::kStateOptOut, "OptOutLists", QStringLiteral("\u2718 "), QStringLiteral("&#10008;&nbsp;<b>")},
    };
    return states;
}

void SetProfileValues(PlaceholderValues& values, const DatabaseRow& row, const QString& listLabel, bool summary,
                      const QHash<QString, PlaceholderList>& lists) {
    const QString eol = ValueForms::LineEnd();
    const auto col = [&row](const char* name) { return row.Text(QString::fromLatin1(name)); };
    values.Set(Token("EMailAddress"), col("EMailAddress"));
    values.Set(Token("Salutation"), col("Salutation"));
    values.Set(Token("FirstName"), col("FirstName"));
    values.Set(Token("LastName"), col("LastName"));
    for (int n = 1; n <= 6; ++n) values.Set(CustomFieldToken(n), row.Text(CustomFieldColumn(n)));
    values.Set(Token("ListJoinDate"), QString());
    values.Set(Token("Language"), col("Language"));
    values.Set(Token("ProfileJoinDate"), col("AdditionDate").left(10));
    values.Set(Token("ProfileLastUpdateDateTime"), col("UpdateDate"));

    // Subscription entries, grouped by state in their stored order. Only well-formed
    // entries count: one of the three states and a date-time; anything else is skipped
    // (it neither names a list nor gives a join date).
    QList<QStringList> labelsByState(ListStates().size());
    for (const ValueForms::SubscriptionEntry& entry : ValueForms::ParseSubscriptions(col("SubscribedLists"))) {
        int state = -1;
        for (int s = 0; s < ListStates().size() && state < 0; ++s)
            if (entry.state == QLatin1String(ListStates()[s].state)) state = s;
        if (state < 0 || !StartsWithSqlDateTime(entry.dateTime)) continue;
        labelsByState[state] << entry.label;
        if (!listLabel.isEmpty() && entry.label == listLabel)
            values.Set(Token("ListJoinDate"), entry.dateTime.left(10));
    }
    for (int s = 0; s < ListStates().size(); ++s)
        values.Set(Token(ListStates()[s].namesToken), labelsByState[s].join(QStringLiteral(", ")));

    if (!summary) {
        // Not named by the mailing: no list needs to be read for it.
        values.Set(Token("BasicProfileText"), QString());
        values.Set(Token("BasicProfileHTML"), QString());
        return;
    }
    const QString e = values.Value(u"<.EMailAddress>");
    const QString sal = values.Value(u"<.Salutation>");
    const QString f = values.Value(u"<.FirstName>");
    const QString l = values.Value(u"<.LastName>");
    QString text = e + eol + eol + sal + u' ' + f + u' ' + l + eol + eol;
    QString html = QStringLiteral("<br>") + eol + QStringLiteral("<b><u>") + EscapeHtml(e) +
                   QStringLiteral("</u></b><br>") + eol + QStringLiteral("<br>") + eol + EscapeHtml(sal) +
                   QStringLiteral("&nbsp;<b>") + EscapeHtml(f) + QStringLiteral("&nbsp;") + EscapeHtml(l) +
                   QStringLiteral("</b><br>") + eol + QStringLiteral("<br>") + eol;
    for (int n = 1; n <= 6; ++n) {
        if (FlagSetting(CustomFieldFlagKey(n), true)) continue;
        const QString value = values.Value(CustomFieldToken(n));
        text += QStringLiteral("  \u2192 ") + value + eol;
        html += QStringLiteral("&nbsp;&nbsp;&#8594;&nbsp;") + EscapeHtml(value) + QStringLiteral("<br>") + eol;
    }
    if (text.contains(u'\u2192')) text += eol;
    if (html.contains(u"&#8594;")) html += eol + QStringLiteral("<br>") + eol;

    // One line per public list, in the order OK, OPTIN, OPTOUT.
    for (int s = 0; s < ListStates().size(); ++s) {
        for (const QString& label : labelsByState[s]) {
            const auto it = lists.constFind(label);
            if (it == lists.constEnd() || it->internal) continue;
            text += ListStates()[s].textMark + it->label + QStringLiteral(": ") + it->description + eol;
            html += ListStates()[s].htmlMark + EscapeHtml(it->label) + QStringLiteral("</b>:&nbsp;") +
                    EscapeHtml(it->description) + QStringLiteral("<br>") + eol;
        }
    }
    values.Set(Token("BasicProfileText"), text);
    values.Set(Token("BasicProfileHTML"), html);
}

void SetNoProfileValues(PlaceholderValues& values, const RecipientData& data) {
    const QString eol = ValueForms::LineEnd();
    for (const char* name : {"EMailAddress", "Salutation", "FirstName", "LastName"}) values.Set(Token(name), QString());
    for (int n = 1; n <= 6; ++n) values.Set(CustomFieldToken(n), QString());
    // Set, although empty, so that the token never stays in a mail.
    values.Set(Token("ListJoinDate"), QString());
    const QString& message = data.noProfileFoundMessage;
    values.Set(Token("Language"), data.defaultLanguage);
    values.Set(Token("ProfileJoinDate"), NeverDateTimeText().left(10));
    values.Set(Token("ProfileLastUpdateDateTime"), NeverDateTimeText());
    for (const char* name : {"SubscribedLists", "OptInLists", "OptOutLists"}) values.Set(Token(name), QString());
    values.Set(Token("BasicProfileText"), message + eol);
    values.Set(Token("BasicProfileHTML"), QStringLiteral("<b>") + EscapeHtml(message) + QStringLiteral("</b><br>") + eol);
}

}  // namespace

QString CommandMailSubject(const QString& commandText) {
    return QStringLiteral("#!") + QString::fromLatin1(commandText.toUtf8().toBase64());
}

QString CommandMailLink(const QString& mailbox, const QString& commandText) {
    return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(mailbox, "@")) +
           QStringLiteral("?Subject=") + QString::fromLatin1(QUrl::toPercentEncoding(CommandMailSubject(commandText)));
}

namespace {

// The date and time values, made once per second (every recipient of a mailing in that
// second gets the same texts).
struct MomentTexts {
    qint64 second = -1;
    QLocale locale;
    QString localShortDate, localLongDate, localShortTime, localLongTime, sqlDate, sqlDateTime;
};

const MomentTexts& TextsOfThisSecond() {
    thread_local MomentTexts cache;
    const qint64 second = QDateTime::currentSecsSinceEpoch();
    const QLocale locale = QLocale::system();
    if (second == cache.second && locale == cache.locale) return cache;
    const QDateTime now = QDateTime::fromSecsSinceEpoch(second);
    cache.second = second;
    cache.locale = locale;
    cache.localShortDate = locale.toString(now.date(), QLocale::ShortFormat);
    cache.localLongDate = locale.toString(now.date(), QLocale::LongFormat);
    cache.localShortTime = locale.toString(now.time(), QLocale::ShortFormat);
    cache.localLongTime = locale.toString(now.time(), QLocale::LongFormat);
    cache.sqlDate = now.toString(QStringLiteral("yyyy-MM-dd"));
    cache.sqlDateTime = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return cache;
}

// The command texts of one recipient: each carries the recipient's token as one more
// asterisk field before the closing "**" ("*RemoveFromList*<label>*<token>**",
// "*ShowProfile*<token>**"), so that only the owner of the address can send it back.
// Without a secret (no token can be made) the plain form is produced.
QString CommandTextFor(const CommandLink& command, const QString& recipient, const QString& listLabel,
                       const QByteArray& secret) {
    const QString name = QLatin1String(command.name);
    const QString label = command.withList ? listLabel : QString();
    const QString token = CommandTokens::Make(secret, recipient, name, label);
    QString text = u'*' + name + u'*';
    if (command.withList) text += listLabel + u'*';
    if (!token.isEmpty()) text += token + u'*';
    return text + u'*';
}

}  // namespace

unsigned PlaceholdersUsedIn(const QString& text) {
    // In the order of the bits.
    static const QLatin1String prefixes[] = {
        QLatin1String("<.RemoveFromList"), QLatin1String("<.ShowProfile"),  QLatin1String("<.DeleteProfile"),
        QLatin1String("<.OptInConfirm"),   QLatin1String("<.OptOutConfirm"), QLatin1String("<.BasicProfile"),
        QLatin1String("<.CommandErrors"),  QLatin1String("<.ListLabel"),     QLatin1String("<.ListDescription")};
    unsigned used = 0;
    if (!text.contains(QLatin1String("<."))) return used;
    for (unsigned i = 0; i < std::size(prefixes); ++i)
        if (text.contains(prefixes[i], Qt::CaseInsensitive)) used |= 1u << i;  // tokens ignore case
    return used;
}

unsigned PlaceholdersUsedIn(const QString& subject, const QString& bodyText, const QString& bodyHtml) {
    thread_local struct {
        QString subject, text, html;
        unsigned used = kAllPlaceholders;
        bool made = false;
    } texts;
    if (!texts.made || texts.subject != subject || texts.text != bodyText || texts.html != bodyHtml) {
        texts.subject = subject;
        texts.text = bodyText;
        texts.html = bodyHtml;
        texts.used = PlaceholdersUsedIn(subject) | PlaceholdersUsedIn(bodyText) | PlaceholdersUsedIn(bodyHtml);
        texts.made = true;
    }
    return texts.used;
}

PlaceholderValues CollectPlaceholderValues(bool preview, const QString& recipient, const QString& listLabel,
                                           const QString& couponCode, const QString& commandError,
                                           const RecipientData& data, unsigned used) {
    PlaceholderValues values;
    const QString okay = preview ? Say1::Okay() : QString();
    const auto setPreview = [&values, &okay](const QString& token) { values.Set(token, token + okay); };

    if (preview) {
        for (const char* name : {"LocalShortDate", "LocalLongDate", "LocalShortTime", "LocalLongTime", "SQLDate",
                                 "SQLDateTime", "AdminEMailAddress", "SystemMailAccountAddress", "CouponCode"})
            setPreview(Token(name));
        for (const char* name : {"EMailAddress", "Salutation", "FirstName", "LastName"}) setPreview(Token(name));
        for (int n = 1; n <= 6; ++n) setPreview(CustomFieldToken(n));
        for (const char* name : {"ListJoinDate", "Language", "ProfileJoinDate", "ProfileLastUpdateDateTime",
                                 "SubscribedLists", "OptInLists", "OptOutLists", "BasicProfileText",
                                 "BasicProfileHTML", "ListLabel", "ListDescription"})
            setPreview(Token(name));
        for (const CommandLink& command : kCommandLinks) {
            setPreview(Token(command.link));
            setPreview(Token(command.subject));
        }
        setPreview(Token("CommandErrors"));
        return values;
    }

    const MomentTexts& moment = TextsOfThisSecond();
    values.Set(Token("LocalShortDate"), moment.localShortDate);
    values.Set(Token("LocalLongDate"), moment.localLongDate);
    values.Set(Token("LocalShortTime"), moment.localShortTime);
    values.Set(Token("LocalLongTime"), moment.localLongTime);
    values.Set(Token("SQLDate"), moment.sqlDate);
    values.Set(Token("SQLDateTime"), moment.sqlDateTime);
    values.Set(Token("AdminEMailAddress"), Settings::Text(SettingKey::AdminEMailAddress));
    values.Set(Token("SystemMailAccountAddress"), Settings::Text(SettingKey::SystemMailAccountAddress));
    values.Set(Token("CouponCode"), couponCode);

    const bool hasProfile = data.profile.has_value();
    if (hasProfile)
        SetProfileValues(values, *data.profile, listLabel, used & kUsesProfileSummary, data.lists);
    else
        SetNoProfileValues(values, data);
    const auto list = (used & kUsesListValues) ? data.lists.constFind(listLabel) : data.lists.constEnd();
    values.Set(Token("ListLabel"), list == data.lists.constEnd() ? QString() : list->label);
    values.Set(Token("ListDescription"), list == data.lists.constEnd() ? QString() : list->description);

    const QString mailbox = Settings::Text(SettingKey::SystemMailAccountAddress);
    const QByteArray secret = CommandTokens::SecretBytes();
    for (size_t i = 0; i < std::size(kCommandLinks); ++i) {
        const CommandLink& command = kCommandLinks[i];
        if (!(used & (1u << i))) {
            values.Set(Token(command.link), QString());
            values.Set(Token(command.subject), QString());
            continue;
        }
        const QString commandText = CommandTextFor(command, recipient.trimmed(), listLabel, secret);
        values.Set(Token(command.link), CommandMailLink(mailbox, commandText));
        values.Set(Token(command.subject), CommandMailSubject(commandText));
    }

    QString errors = commandError;
    if (errors.isEmpty() && !hasProfile)
        errors = data.defaultIllogicalAction;
    else if (errors.isEmpty() && (used & kUsesCommandErrors))
        errors = data.illogicalAction;
    values.Set(Token("CommandErrors"), errors);
    return values;
}
