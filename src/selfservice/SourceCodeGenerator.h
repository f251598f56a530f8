#pragma once
// The source-code assistant's generator: the ready-to-paste texts through which
// subscribers reach self-service (command links, snippets around them and two web
// forms), for one task, target format, public list and language. Every text leads a
// mail program to send a command mail to the system mailbox whose subject is
// CommandMailSubject of a command text exactly as the command mail analysis reads it;
// every mailto: link is CommandMailLink. The generator reads the settings and the
// list and language tables, and stores and sends nothing.
//
// Values that reach HTML are escaped for their place (text, attribute, script string),
// although labels are letters and digits by rule.
#include <QList>
#include <QString>
#include <QStringList>

namespace SourceCode {
enum class Task {
    None = 0,
    AddSubscription = 11,      // link; basic profile
    SubscriptionForm = 12,     // web form; detailed profile
    Invitation = 13,           // link in an invitation mailing
    RemoveSubscription = 14,   // leave link
    RequestProfile = 21,       // ShowProfile link
    EditProfileForm = 22,      // web form
    DeleteProfile = 23,        // DeleteProfile link
};

enum class Format { Website, EMailText, EMailHTML };

// The tasks in the order of the task menu (a separator stands between 14 and 21).
const QList<Task>& Tasks();
// The localized menu text of a task (empty for None).
QString MenuText(Task task);
// The task whose menu text equals text; None when none does.
Task TaskOfMenuText(const QString& text);
// The target formats that the format menu offers for the task, in row order.
QList<Format> FormatsOf(Task task);
// The localized row text of a format.
QString FormatText(Format format);
// Whether the task's list and language menus are in use (enabled) ...
bool UsesList(Task task);
bool UsesLanguage(Task task);
// ... and whether a chosen language is required (task 22's counts although its menu
// is not in use).
bool RequiresLanguage(Task task);
// Whether the task's commands are profile commands, governed by "AllowProfileAccess".
bool NeedsProfileAccess(Task task);

// The note that the generate button shows before it generates (generation goes on
// after it): the switched-off self-service, else the switched-off profile access for a
// profile task; empty when none.
QString SettingsNote(Task task);

// The command texts, as the analysis reads them. The forms' scripts complete the
// command heads with their fields.
QString SubscribeCommand(const QString& list, const QString& language);  // eleven fields, status "1"
QString RemoveCommand(const QString& list);
QString ShowProfileCommand();
QString DeleteProfileCommand();
QString SubscribeCommandHead(const QString& list);  // "*SubscribeList*<list>**"
QString EditProfileCommandHead();                   // "*EditProfile**"

struct Choices {
    Task task = Task::None;
    QString list;
    QString language;
    int formatRow = -1;  // row of the format menu; -1 when none is chosen
};

struct Result {
    enum class Outcome {
        Generated,      // code and status
        NoFormat,       // no task or no format row of the task: no code, status unchanged
        NoMailbox,      // "SystemMailAccountAddress" is empty: nothing is generated
        QueryFailed,    // a list or language query could not be run: nothing is generated
    };
    Outcome outcome = Outcome::NoFormat;
    QString code;
    QString status;  // SayReadyWebsite, SayReadyWebPage (the web forms) or SayReadyMailing
};

Result Generate(const Choices& choices);

// The rows of the window's menus: the public lists by label, and the languages in the
// table's order with the row of the first default language (-1 when none). ok turns
// false when the query fails.
QStringList PublicLists(bool* ok);
QStringList Languages(int* defaultRow, bool* ok);

// Escapes for text and attribute values in HTML, and for the inside of a JavaScript
// string literal in a script element (either quote).
QString HtmlEscaped(const QString& text);
QString ScriptEscaped(const QString& text);

// Replaces the placeholders of a form template ("€" + number + "€") in one pass, so
// that an inserted value is never searched again; unknown placeholders stay.
QString FillPlaceholders(const QString& text, const QList<QPair<QString, QString>>& values);
}  // namespace SourceCode
