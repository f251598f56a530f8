/*
 * Produces snippets and HTML forms for copying, whose links or scripts lead to a mail to the
 * system mailbox with a self-service command in its subject. A caller picks a task, gets its
 * formats from FormatsOf and hands Generate a row of that same list. Generate checks the row and
 * the mailbox, then builds either a link around a command or a form from a resource template
 * filled by FillPlaceholders. Values are escaped according to where they land: HtmlEscaped for
 * markup, ScriptEscaped for script literals, neither in a text mail.
 */
#include "selfservice/SourceCodeGenerator.h"

#include "mail/PlaceholderCollection.h"
#include "resources/Resources.h"
#include "selfservice/SourceCodeTexts.h"
#include "settings/AppState.h"
#include "settings/Settings.h"
#include "texts/SayMe.h"
#include "texts/SayProject.h"
#include "values/ValueForms.h"

#include <QHash>

namespace SourceCode {
namespace {
using namespace SourceCodeTexts;

const QString kTab = QStringLiteral("\t");

using ValueForms::LineEnd;

// Read at each use, as the settings may change while the window is open.
QString Mailbox() {
    return Settings::Text(SettingKey::SystemMailAccountAddress);
}

// <a href = '…'>text</a>, the link being the one mailto: form of the program.
QString HtmlLink(const QString& commandText, const QString& linkText) {
    // The href is in single quotes, so the link is escaped as a whole: a bare apostrophe in it
    // would end the attribute early.
    return QStringLiteral("<a href = '") + HtmlEscaped(CommandMailLink(Mailbox(), commandText)) +
           QStringLiteral("'>") + HtmlEscaped(linkText) + QStringLiteral("</a>");
}

// The line a reader of a text mail copies: the address and the subject, no "mailto:".
QString PlainLink(const QString& commandText) {
    return Mailbox() + QStringLiteral("?Subject=") + CommandMailSubject(commandText);
}

QString AlternativeInstruction(const QString& commandText) {
    // Gives the mailbox within the sentence and the subject alone on a line of its own, so that it
    // can be copied whole into a new mail.
    return SayAlternativeSendMail1() + u' ' + Mailbox() + u' ' + SayAlternativeSendMail2() + QStringLiteral(": ") +
           LineEnd() + CommandMailSubject(commandText) + LineEnd() + LineEnd();
}

// "<text1> '<list>' <text2>" and the line's ending; the label escaped for HTML.
QString Introduction(const QString& text1, const QString& list, const QString& text2, bool html) {
    // Escaping is for the HTML variant only; a text mail would show the entities literally.
    const QString label = html ? HtmlEscaped(list) : list;
    const QString first = html ? HtmlEscaped(text1) : text1;
    const QString second = html ? HtmlEscaped(text2) : text2;
    return first + QStringLiteral(" '") + label + QStringLiteral("' ") + second +
           (html ? QStringLiteral(": <br>") : QStringLiteral(": ")) + LineEnd();
}

// The snippet of a link task: an introduction line, the link, and in a text mail the
// alternative instruction.
QString LinkSnippet(const QString& introduction, const QString& commandText, const QString& linkText, bool html) {
    // The introduction is inserted as it stands, so callers must pass it already escaped for HTML.
    // The link text and the command are passed raw, as HtmlLink escapes them itself.
    if (html) return introduction + HtmlLink(commandText, linkText) + QStringLiteral("<br><br>") + LineEnd();
    return introduction + PlainLink(commandText) + LineEnd() + LineEnd() + AlternativeInstruction(commandText);
}

QString ProfileIntroduction(const QString& text, bool html) {
    // Ends the line the same way as Introduction does, so LinkSnippet can take either.
    return (html ? HtmlEscaped(text) + QStringLiteral(": <br>") : text + QStringLiteral(": ")) + LineEnd();
}

QString Option(const QString& label, bool selected) {
    // The label serves as both value and visible text, so a script reading the select gets the
    // label itself, not a database key.
    return QStringLiteral("<option value=\"") + HtmlEscaped(label) + u'"' +
           (selected ? QStringLiteral(" selected>") : QStringLiteral(">")) + HtmlEscaped(label) +
           QStringLiteral("</option>");
}

QString SpacerRow() {
    return kTab + QStringLiteral("<tr>") + LineEnd() + kTab + kTab + QStringLiteral("<td colspan=\"2\">&nbsp;</td>") +
           LineEnd() + kTab + QStringLiteral("</tr>") + LineEnd();
}

// Decides for each custom field whether a form carries it as a hidden input or shows it as a row.
bool InternalUse(int field) {
    return Settings::Flag(SettingKey::CustomFieldInternalUseFlag(field), true);
}

// The template by the interface language: German under the German interface, English
// under every other (a language without a template of its own still gets a form).
QString FormTemplate(const char* form) {
    // The form number and the language make up the resource name: "12" under the German interface
    // loads SelfService_12_WH_de.
    const QString language = SayMe::SoftwareLanguage() == u"deutsch" ? QStringLiteral("de") : QStringLiteral("en");
    return QString::fromUtf8(
        Resources::Document(QStringLiteral("SelfService_%1_WH_%2").arg(QLatin1String(form), language)));
}

bool LabelsOf(Database& db, const QString& sql, QStringList& labels) {
    bool ok = false;
    const auto rows = db.Select(sql, {}, &ok);
    // The list is left untouched on failure. An empty table also adds nothing, so only the return
    // value tells the two apart.
    if (!ok) return false;
    for (const DatabaseRow& row : rows) labels << row.Text(QStringLiteral("Label"));
    return true;
}

// The mail link's beginning, to which a form's script appends the percent-encoded
// Base64 text: the link of the empty command, whose subject is "#!" alone.
QString LinkPrefix() { return ScriptEscaped(CommandMailLink(Mailbox(), QString())); }

std::optional<QString> SubscriptionForm(const QString& list, const QString& language) {
    QStringList languages;
    // Without the languages no form is made at all; Generate turns the missing value into
    // QueryFailed.
    if (!LabelsOf(App().DBMailingLanguages, QStringLiteral("SELECT Label FROM Languages"), languages))
        return std::nullopt;
    QString cell = QStringLiteral("<td><select name=\"Language\" id=\"Language\" disabled>");
    // Preselects the chosen language by comparing labels. If none matches, no option is marked as
    // selected.
    for (const QString& label : std::as_const(languages)) cell += Option(label, label == language);
    cell += QStringLiteral("</select></td>");

    QString rows, hidden;
    // Each of the six fields ends up in exactly one of the two texts, under the same name and id,
    // so a script finds the element whether it is hidden or visible.
    for (int n = 1; n <= 6; ++n) {
        const QString name = QStringLiteral("CustomField%1").arg(n);
        if (InternalUse(n)) {
            hidden += LineEnd() + QStringLiteral("<input name=\"%1\" id=\"%1\" type=\"hidden\" value=\"\">").arg(name);
        } else {
            rows += kTab + QStringLiteral("<tr>") + LineEnd();
            // The call to arg binds to the last literal alone, so a percent sign in the translated
            // text before it is not taken for a placeholder.
            rows += kTab + kTab + QStringLiteral("<td>") + HtmlEscaped(SayCustomField()) +
                    QStringLiteral(" %1:</td>").arg(n) + LineEnd();
            rows += kTab + kTab +
                    QStringLiteral("<td><input name=\"%1\" id=\"%1\" type=\"text\" size=\"50\" maxlength=\"255\"></td>")
                        .arg(name) +
                    LineEnd();
            rows += kTab + QStringLiteral("</tr>") + LineEnd();
        }
    }
    // Placeholder 4 brings its own quotes while 1 and 2 are filled without any. The spacer row is
    // added only when there are visible fields; with all six internal, placeholder 51 becomes
    // empty.
    return FillPlaceholders(FormTemplate("12"),
                            {{QStringLiteral("€1€"), LinkPrefix()},
                             {QStringLiteral("€2€"), ScriptEscaped(SubscribeCommandHead(list))},
                             {QStringLiteral("€3€"), cell},
                             {QStringLiteral("€4€"), u'\'' + ScriptEscaped(list) + u'\''},
                             {QStringLiteral("€51€"), rows.isEmpty() ? QString() : SpacerRow() + rows},
                             {QStringLiteral("€52€"), hidden}});
}

std::optional<QString> EditProfileForm() {
    QStringList languages, lists;
    // Either query failing stops the form, and the second is not run if the first fails. Internal
    // lists are left out here, so their names do not reach a published page.
    if (!LabelsOf(App().DBMailingLanguages, QStringLiteral("SELECT Label FROM Languages"), languages) ||
        !LabelsOf(App().DBMailingLists, QStringLiteral("SELECT Label FROM Lists WHERE InternalList = 'FALSE'"), lists))
        return std::nullopt;
    // Starts with a blank option that is selected but cannot be chosen again, so the form opens
    // without suggesting a language.
    QString languageCell =
        QStringLiteral("<td><select name=\"Language\" id=\"Language\" disabled><option value disabled selected></option>");
    for (const QString& label : std::as_const(languages)) languageCell += Option(label, false);
    languageCell += QStringLiteral("</select></td>");
    QString options;
    for (const QString& label : std::as_const(lists)) options += Option(label, false);
    // Both list boxes offer the same options and differ only in name. The name is filled in before
    // the options are appended, so a label containing "%1" stays as it is. The options must be
    // complete before the first call, as they are captured by reference.
    const auto listCell = [&options](const char* name) {
        return QStringLiteral("<td><select name=\"%1\" id=\"%1\" size=5 multiple "
                              "onclick=\"FormLogic(this.form,'%1')\">")
                   .arg(QLatin1String(name)) +
               options + QStringLiteral("</select></td>");
    };

    QString rows, hidden;
    for (int n = 1; n <= 6; ++n) {
        const QString name = QStringLiteral("CustomField%1").arg(n);
        if (InternalUse(n)) {
            // Disabled from the start, unlike the hidden inputs of the subscription form, which
            // are enabled with an empty value.
            hidden += LineEnd() + QStringLiteral("<input name=\"%1\" id=\"%1\" type=\"hidden\" disabled>").arg(name);
            continue;
        }
        rows += kTab + QStringLiteral("<tr>") + LineEnd();
        rows += kTab + kTab + QStringLiteral("<td>") + HtmlEscaped(SayCustomField()) + QStringLiteral(" %1:</td>").arg(n) +
                LineEnd();
        rows += kTab + kTab +
                QStringLiteral("<td><input name=\"%1\" id=\"%1\" type=\"text\" size=\"50\" maxlength=\"255\" "
                               "disabled></td>")
                    .arg(name) +
                LineEnd();
        // The box starts ticked and the text field above starts disabled, so the two agree when
        // the page opens; unticking enables the field. The script addresses document.forms[0], so
        // the form has to be the first one on its page.
        rows += kTab + kTab +
                QStringLiteral("<td><input name=\"%1Change\" id=\"%1Change\" type=\"checkbox\" value=\"TRUE\" checked "
                               "onclick=\"if (document.forms[0].elements['%1Change'].checked == true ? "
                               "document.forms[0].elements['%1'].disabled = true : "
                               "document.forms[0].elements['%1'].disabled = false);\">&nbsp;")
                    .arg(name) +
                HtmlEscaped(SayDoNotChange()) + QStringLiteral("</td>") + LineEnd();
        rows += kTab + QStringLiteral("</tr>") + LineEnd();
    }
    // The names differ from those of the subscription form: here 4 and 5 are the two list boxes,
    // and 61 and 62 the visible and hidden fields.
    return FillPlaceholders(FormTemplate("22"), {{QStringLiteral("€1€"), LinkPrefix()},
                                                 {QStringLiteral("€2€"), ScriptEscaped(EditProfileCommandHead())},
                                                 {QStringLiteral("€3€"), languageCell},
                                                 {QStringLiteral("€4€"), listCell("SubscribeLists")},
                                                 {QStringLiteral("€5€"), listCell("RemoveLists")},
                                                 {QStringLiteral("€61€"), rows.isEmpty() ? QString() : SpacerRow() + rows},
                                                 {QStringLiteral("€62€"), hidden}});
}
}  // namespace

// The tasks in menu order. Task::None is left out, so TaskOfMenuText cannot find it by comparison.
// The list is built once and shared by reference.
const QList<Task>& Tasks() {
    static const QList<Task> tasks = {Task::AddSubscription, Task::SubscriptionForm, Task::Invitation,
                                      Task::RemoveSubscription, Task::RequestProfile, Task::EditProfileForm,
                                      Task::DeleteProfile};
    return tasks;
}

// Gives the empty text for Task::None. TaskOfMenuText reverses this mapping, so the texts of two
// tasks must differ in every interface language; otherwise the earlier task in Tasks is found for
// both.
QString MenuText(Task task) {
    switch (task) {
    case Task::AddSubscription: return SayPMCommandTaskMenu11();
    case Task::SubscriptionForm: return SayPMCommandTaskMenu12();
    case Task::Invitation: return SayPMCommandTaskMenu13();
    case Task::RemoveSubscription: return SayPMCommandTaskMenu14();
    case Task::RequestProfile: return SayPMCommandTaskMenu21();
    case Task::EditProfileForm: return SayPMCommandTaskMenu22();
    case Task::DeleteProfile: return SayPMCommandTaskMenu23();
    case Task::None: break;
    }
    return QString();
}

Task TaskOfMenuText(const QString& text) {
    // Returned before the comparison, so that an empty menu text could not be matched to a task.
    if (text.isEmpty()) return Task::None;
    for (Task task : Tasks())
        if (MenuText(task) == text) return task;
    return Task::None;
}

// The position in the returned list is what Choices::formatRow means, and it depends on the task:
// row 1 is EMailHTML for a form but EMailText for AddSubscription. A row kept from one task must
// not be reused for another without checking.
QList<Format> FormatsOf(Task task) {
    switch (task) {
    case Task::SubscriptionForm:
    case Task::EditProfileForm: return {Format::Website, Format::EMailHTML};
    case Task::Invitation: return {Format::EMailText, Format::EMailHTML};
    case Task::None: return {};
    default: return {Format::Website, Format::EMailText, Format::EMailHTML};
    }
}

QString FormatText(Format format) {
    switch (format) {
    case Format::Website: return SayPMFormatMenu1();
    case Format::EMailText: return SayPMFormatMenu2();
    case Format::EMailHTML: return SayPMFormatMenu3();
    }
    return QString();
}

bool UsesList(Task task) {
    return task == Task::AddSubscription || task == Task::SubscriptionForm || task == Task::Invitation ||
           task == Task::RemoveSubscription;
}

bool UsesLanguage(Task task) {
    return task == Task::AddSubscription || task == Task::SubscriptionForm || task == Task::Invitation;
}

// The profile form takes no chosen language, but its language box is filled from the same table,
// so it is counted here and not in UsesLanguage.
bool RequiresLanguage(Task task) { return UsesLanguage(task) || task == Task::EditProfileForm; }

// The subscription form is included although it names a list; the plain subscribe and remove links
// and the invitation are not.
bool NeedsProfileAccess(Task task) {
    return task == Task::SubscriptionForm || task == Task::RequestProfile || task == Task::EditProfileForm ||
           task == Task::DeleteProfile;
}

QString SettingsNote(Task task) {
    // Self-service being switched off concerns every task, so it is reported ahead of the profile
    // access that only some tasks need.
    if (!Settings::Flag(SettingKey::SelfServiceStatus, false)) return SayProject::WindowNotificationSelfServiceDisabled();
    if (!Settings::Flag(SettingKey::AllowProfileAccess, true) && NeedsProfileAccess(task))
        return SayProject::WindowNotificationSelfServiceProfileAccessDisabled();
    return QString();
}

// Shared by the finished command and the form, whose script gets this head through a placeholder;
// a change here alters both.
QString SubscribeCommandHead(const QString& list) { return QStringLiteral("*SubscribeList*") + list + QStringLiteral("**"); }
QString EditProfileCommandHead() { return QStringLiteral("*EditProfile**"); }

QString SubscribeCommand(const QString& list, const QString& language) {
    // Salutation, names and the six custom fields empty; the language; an active profile.
    return SubscribeCommandHead(list) + QString(9, u'\t') + language + kTab + u'1';
}

QString RemoveCommand(const QString& list) { return QStringLiteral("*RemoveFromList*") + list + QStringLiteral("**"); }
QString ShowProfileCommand() { return QStringLiteral("*ShowProfile**"); }
QString DeleteProfileCommand() { return QStringLiteral("*DeleteProfile**"); }

Result Generate(const Choices& choices) {
    Result result;
    const QList<Format> formats = FormatsOf(choices.task);
    // Also covers Task::None, whose format list is empty, so that every row is out of range. The
    // result is returned with its initial outcome.
    if (choices.formatRow < 0 || choices.formatRow >= formats.size()) return result;
    // Every snippet and form addresses this mailbox, so nothing is generated without it, and the
    // outcome names the reason.
    if (Mailbox().isEmpty()) {
        result.outcome = Result::Outcome::NoMailbox;
        return result;
    }
    const Format format = formats.at(choices.formatRow);
    // A website and an HTML mail get the same markup; they differ later only in the status text.
    const bool html = format != Format::EMailText;
    QString code;
    switch (choices.task) {
    case Task::AddSubscription: {
        const QString command = SubscribeCommand(choices.list, choices.language);
        // The HTML variant is the bare link without an introduction or line breaks, which is why
        // LinkSnippet is not used here.
        if (html)
            code = HtmlLink(command, SayConfirmInvitation());
        else
            code = Introduction(SayClickHereToSubscribeText1(), choices.list, SayClickHereToSubscribeText2(), false) +
                   PlainLink(command) + LineEnd() + LineEnd() + AlternativeInstruction(command);
        break;
    }
    case Task::Invitation: {
        const QString command = SubscribeCommand(choices.list, choices.language);
        const QString introduction = Introduction(SayClickHereToSubscribeInvitation1(), choices.list,
                                                  SayClickHereToSubscribeInvitation2(), html);
        // The closing sentence is added outside LinkSnippet, so it has to be escaped here for
        // HTML.
        code = LinkSnippet(introduction, command, SayClickHereToSubscribeLink(), html) +
               (html ? HtmlEscaped(SayInvitationFinal()) : SayInvitationFinal());
        break;
    }
    case Task::RemoveSubscription:
        code = LinkSnippet(Introduction(SayClickHereToRemove1(), choices.list, SayClickHereToRemove2(), html),
                           RemoveCommand(choices.list), SayConfirmRemoveFromList(), html);
        break;
    case Task::RequestProfile:
        code = LinkSnippet(ProfileIntroduction(SayClickHereToShowProfile(), html), ShowProfileCommand(),
                           SayGetProfile(), html);
        break;
    case Task::DeleteProfile:
        // The plain command: the self-service answers it with the profile's data and a
        // deletion link that proves the sender, so nobody deletes another's profile.
        code = LinkSnippet(ProfileIntroduction(SayClickHereToDeleteProfile(), html), DeleteProfileCommand(),
                           SayConfirmRemoveProfile(), html);
        break;
    case Task::SubscriptionForm:
    case Task::EditProfileForm: {
        // The subscription form is tied to one list and language, while the profile form offers
        // all of them and needs no choices.
        const std::optional<QString> form = choices.task == Task::SubscriptionForm
                                                ? SubscriptionForm(choices.list, choices.language)
                                                : EditProfileForm();
        if (!form) {
            result.outcome = Result::Outcome::QueryFailed;
            return result;
        }
        code = *form;
        break;
    }
    case Task::None: return result;
    }
    result.outcome = Result::Outcome::Generated;
    result.code = code;
    const bool form = choices.task == Task::SubscriptionForm || choices.task == Task::EditProfileForm;
    // The form test comes first: a form made for an HTML mail is still announced as a web page,
    // not as a mailing.
    result.status = form                         ? SayReadyWebPage()
                    : format == Format::Website ? SayReadyWebsite()
                                                : SayReadyMailing();
    return result;
}

QStringList PublicLists(bool* ok) {
    QStringList labels;
    const bool fine = LabelsOf(App().DBMailingLists,
                               QStringLiteral("SELECT Label FROM Lists WHERE InternalList = 'FALSE' ORDER BY Label ASC"),
                               labels);
    // An empty result can mean no public lists or a failed query; a caller that needs the
    // difference has to pass ok.
    if (ok) *ok = fine;
    return labels;
}

QStringList Languages(int* defaultRow, bool* ok) {
    bool fine = false;
    const auto rows = App().DBMailingLanguages.Select(QStringLiteral("SELECT Label,DefaultLanguage FROM Languages"),
                                                      {}, &fine);
    QStringList labels;
    int chosen = -1;
    for (const DatabaseRow& row : rows) {
        // The label count before appending is the index of the current row: if the third row is
        // the default, chosen becomes 2. The first marked row wins, and -1 stays if none is
        // marked. The index fits only the list returned with it, as the query sets no order.
        if (chosen < 0 && row.Text(QStringLiteral("DefaultLanguage")) == u"TRUE") chosen = int(labels.size());
        labels << row.Text(QStringLiteral("Label"));
    }
    if (defaultRow) *defaultRow = chosen;
    if (ok) *ok = fine;
    return labels;
}

QString HtmlEscaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    // Each character of the source is looked at once, so the ampersands of inserted entities are
    // not escaped again. Escaping a text twice would do that, so callers pass raw text.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'"': out += QStringLiteral("&quot;"); break;
        case u'\'': out += QStringLiteral("&#39;"); break;
        default: out += c;
        }
    }
    return out;
}

QString ScriptEscaped(const QString& text) {
    // Letters, digits and a few harmless signs stay; everything else becomes \uXXXX, so
    // that no value ends the literal, the script element or the page's encoding.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool plain = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
                           QStringView(u" @.,:;!?%=+-_*#/()[]{}~^|$").contains(c);
        if (plain)
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
    }
    return out;
}

QString FillPlaceholders(const QString& text, const QList<QPair<QString, QString>>& values) {
    QHash<QString, QString> byName;
    // The names include both euro signs. If a name occurs twice, the later value replaces the
    // earlier one.
    for (const auto& [name, value] : values) byName.insert(name, value);
    const QChar euro(0x20AC);
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) == euro) {
            qsizetype j = i + 1;
            while (j < text.size() && text.at(j) >= u'0' && text.at(j) <= u'9') ++j;
            // Requires at least one digit and a closing euro sign, so an ordinary price such as
            // "€5 " is left as text.
            if (j > i + 1 && j < text.size() && text.at(j) == euro) {
                const auto found = byName.constFind(text.mid(i, j - i + 1));
                if (found != byName.constEnd()) {
                    // The value goes straight to the output and is not scanned again, so a list
                    // named "€3€" does not pull in the language cell.
                    out += *found;
                    i = j + 1;
                    continue;
                }
            }
        }
        // An unknown placeholder is copied one character at a time, so its closing euro sign can
        // still open the next: in "€9€1€" with only 1 known, "€9" stays and "€1€" is filled.
        out += text.at(i);
        ++i;
    }
    return out;
}
}  // namespace SourceCode
