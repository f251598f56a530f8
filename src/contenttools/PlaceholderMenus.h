#pragma once
// The context menus of the subject and body fields of a mail body form: the placeholder
// tokens a field offers, and the list-removal text module. A menu is a list of entries
// in order, kSeparator standing for a separator; an entry's caption is what it inserts,
// except the two special body entries, which are known by their caption.
#include <QString>
#include <QStringList>

namespace PlaceholderMenus {
inline const QString kSeparator = QStringLiteral("-");

// The subject's exclusion list: A for the mailings and templates pages (no command
// token), B for the scheduler page (keeps the profile and deletion links).
enum class SubjectList { A, B };

// Data tokens (without "<.ListDescription>"), a separator, the command tokens the list
// lets pass.
QStringList SubjectEntries(SubjectList list);
// All data tokens, a separator, the eight command tokens a body may hold, a separator,
// the assistant entry, a separator, the removal module entry (current language).
QStringList BodyEntries();

// The menus of the language editor's twelve subject and body fields: the data tokens,
// a separator (always) and the command tokens, less what does not fit that mail.
enum class SystemMail { OptInRequest, Welcome, ProfileData, OptOutRequest, Goodbye, System };
QStringList SystemMailEntries(SystemMail mail, bool body);

// The list-removal module: the plain-text form (seven lines with the program's line
// end) or the HTML form (one line, the link text itself the link).
QString RemovalModule(bool html);
}  // namespace PlaceholderMenus
