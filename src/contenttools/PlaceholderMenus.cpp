/*
 * Builds each menu as a plain list of strings by passing the two vocabularies, GetDataPlaceholders
 * and GetCommandPlaceholders, through an exclusion list. SubjectEntries and SystemMailEntries
 * first work out what a field must not offer, then append the data tokens that pass, a separator
 * and the command tokens that pass. BodyEntries filters the command tokens alone and adds its two
 * special captions at the end. Because the lists say what to leave out, a token new to a
 * vocabulary shows up in these menus unless an exclusion names it.
 */
#include "contenttools/PlaceholderMenus.h"

#include "contenttools/HtmlSnippets.h"
#include "mail/Placeholders.h"
#include "texts/SayProject.h"
#include "values/ValueForms.h"

namespace PlaceholderMenus {
namespace {
// Both the subject menu of list B and the body menu leave these out, so a change here alters the
// two together.
const QStringList& ConfirmationTokens() {
    static const QStringList tokens = {QStringLiteral("<.OptInConfirmLink>"), QStringLiteral("<.OptInConfirmSubject>"),
                                       QStringLiteral("<.OptOutConfirmLink>"), QStringLiteral("<.OptOutConfirmSubject>"),
                                       QStringLiteral("<.CommandErrors>")};
    return tokens;
}

// List A shuts out the whole command vocabulary, so its menu ends with the separator and nothing
// after it.
QStringList Exclusions(SubjectList list) {
    QStringList excluded = {QStringLiteral("<.ListDescription>")};
    if (list == SubjectList::A) return excluded + GetCommandPlaceholders();
    excluded << QStringLiteral("<.BasicProfileText>") << QStringLiteral("<.BasicProfileHTML>")
             << QStringLiteral("<.RemoveFromListLink>") << QStringLiteral("<.RemoveFromListSubject>");
    return excluded + ConfirmationTokens();
}

// Keeps the order of tokens. The comparison is exact and heeds letter case, so an exclusion spelt
// differently from the vocabulary filters nothing and gives no sign of it.
void AppendPassing(QStringList& entries, const QStringList& tokens, const QStringList& excluded) {
    for (const QString& token : tokens)
        if (!excluded.contains(token)) entries << token;
}
}  // namespace

QStringList SubjectEntries(SubjectList list) {
    const QStringList excluded = Exclusions(list);
    QStringList entries;
    AppendPassing(entries, GetDataPlaceholders(), excluded);
    entries << kSeparator;
    AppendPassing(entries, GetCommandPlaceholders(), excluded);
    return entries;
}

QStringList SystemMailEntries(SystemMail mail, bool body) {
    const auto tokens = [](std::initializer_list<const char*> names) {
        QStringList list;
        for (const char* name : names) list << QString::fromLatin1(name);
        return list;
    };
    // The profile and list tokens mean nothing in a mail about a command that failed.
    const QStringList profileAndList =
        tokens({"<.Salutation>", "<.FirstName>", "<.LastName>", "<.CustomField1>", "<.CustomField2>",
                "<.CustomField3>", "<.CustomField4>", "<.CustomField5>", "<.CustomField6>", "<.Language>",
                "<.ListLabel>", "<.ListDescription>", "<.ListJoinDate>", "<.ProfileJoinDate>",
                "<.ProfileLastUpdateDateTime>", "<.SubscribedLists>", "<.OptInLists>", "<.OptOutLists>"});
    const QStringList removal = tokens({"<.RemoveFromListLink>", "<.RemoveFromListSubject>"});
    const QStringList optIn = tokens({"<.OptInConfirmLink>", "<.OptInConfirmSubject>"});
    const QStringList optOut = tokens({"<.OptOutConfirmLink>", "<.OptOutConfirmSubject>"});
    const QStringList summaries = tokens({"<.BasicProfileText>", "<.BasicProfileHTML>"});
    const QStringList errors = tokens({"<.CommandErrors>"});
    QStringList excluded;
    // A System mail starts with every command token excluded; its body then takes
    // "<.CommandErrors>" off the exclusions again, while its subject does not.
    if (mail == SystemMail::System) {
        excluded = profileAndList + GetCommandPlaceholders();
        if (body) excluded.removeAll(errors.constFirst());
    } else if (!body) {
        // The subjects of the other five mails offer all data tokens and no command token.
        excluded = GetCommandPlaceholders();
    } else {
        // Each body names the groups it drops and keeps the rest: Welcome keeps the removal and
        // summary tokens, ProfileData the summaries, OptInRequest its own confirmation pair, and
        // Goodbye none of the five groups.
        switch (mail) {
        case SystemMail::OptInRequest: excluded = removal + optOut + summaries + errors; break;
        case SystemMail::Welcome: excluded = optIn + optOut + errors; break;
        case SystemMail::ProfileData: excluded = removal + optIn + optOut + errors; break;
        case SystemMail::OptOutRequest: excluded = removal + optIn + summaries + errors; break;
        case SystemMail::Goodbye: excluded = removal + optIn + optOut + summaries + errors; break;
        // Never reached, as the first branch has taken System; it keeps the switch complete over
        // the enumeration.
        case SystemMail::System: break;
        }
    }
    QStringList entries;
    AppendPassing(entries, GetDataPlaceholders(), excluded);
    entries << kSeparator;
    AppendPassing(entries, GetCommandPlaceholders(), excluded);
    return entries;
}

QStringList BodyEntries() {
    QStringList entries = GetDataPlaceholders();
    entries << kSeparator;
    AppendPassing(entries, GetCommandPlaceholders(), ConfirmationTokens());
    entries << kSeparator << SayProject::ConditionalStatementsTool() << kSeparator << SayProject::ListRemovalModule();
    return entries;
}

QString RemovalModule(bool html) {
    const QString middle = SayProject::AlternativeRemovalText1() + QStringLiteral(" <.SystemMailAccountAddress> ") +
                           SayProject::AlternativeRemovalText2();
    if (html)
        return QStringLiteral("<a href=\"<.RemoveFromListLink>\">") + SayProject::ClickHereRemoval2() +
               QStringLiteral("</a><br><br>") + middle + QStringLiteral("<br><br><.RemoveFromListSubject><br>");
    // The seven lines are the invitation, a blank, the link token, a blank, the middle sentence, a
    // blank and the subject token.
    const QString n = ValueForms::LineEnd();
    return SayProject::ClickHereRemoval1() + n + n + QStringLiteral("<.RemoveFromListLink>") + n + n + middle + n + n +
           QStringLiteral("<.RemoveFromListSubject>") + n;
}
}  // namespace PlaceholderMenus
