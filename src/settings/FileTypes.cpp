/*
 * Defines each kind of file once, as a registered name, its suffixes and a function that gives its
 * translated label, and builds the filter strings of the file dialogs from these. The types are
 * created on first use and shared by reference. A combined filter is made by joining the filters
 * of single types with ";;", the separator Qt's file dialogs expect.
 */
#include "settings/FileTypes.h"

#include "platform/Localized.h"

namespace {
namespace Texts {
// Each of these lines supplies a function whose address a type below stores as its label.
ONDR_SAY(FileTypes, SayAnyFile, "All files")
ONDR_SAY(FileTypes, SayHTML, "HTML")
ONDR_SAY(FileTypes, SayUnicodeText, "Unicode Text")
ONDR_SAY(FileTypes, SayTabDelimitedData, "Tab Delimited Data")
ONDR_SAY(FileTypes, SayInternalDatabase, "Internal database")
ONDR_SAY(FileTypes, SayProjectFile, "Ondrelo - Project")
ONDR_SAY(FileTypes, SayXmlData, "XML Data")
// The import takes only the e-mail addresses of an XML file, not its other fields.
ONDR_SAY(FileTypes, SayXmlAddressesOnly, "XML Data, e-mail addresses only")
// Every kind of file the import reads, the program's own exports among them.
ONDR_SAY(FileTypes, SaySubscriberData, "Subscriber data")
}  // namespace Texts
}  // namespace

// The label is asked for on every call and not stored as text, so the shared types hold no
// translated string. With English labels HTML gives "HTML (*.htm *.html)". A type without a label
// function falls back to its registered name.
QString FileType::NameFilter() const {
    const QString shown = label ? label(QString()) : name;
    // The bare "*" also matches names that have no suffix.
    if (extensions.isEmpty()) return shown + QStringLiteral(" (*)");
    QStringList patterns;
    for (const QString& extension : extensions) patterns << u'*' + extension;
    return shown + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

// Compares the end of the name without regard to case, so "LIST.CSV" counts as tab delimited data.
// The point belongs to the suffix, which keeps out a name like "mycsv".
bool FileType::Accepts(const QString& fileName) const {
    if (extensions.isEmpty()) return true;
    for (const QString& extension : extensions)
        if (fileName.endsWith(extension, Qt::CaseInsensitive)) return true;
    return false;
}

namespace FileTypes {
const FileType& AnyFile() {
    static const FileType type{QStringLiteral("special/any"), {}, &Texts::SayAnyFile};
    return type;
}
const FileType& HTML() {
    static const FileType type{QStringLiteral("HTML"), {QStringLiteral(".htm"), QStringLiteral(".html")},
                               &Texts::SayHTML};
    return type;
}
const FileType& UnicodeText() {
    static const FileType type{QStringLiteral("Unicode Text"), {QStringLiteral(".txt"), QStringLiteral(".text")},
                               &Texts::SayUnicodeText};
    return type;
}
const FileType& TabDelimitedData() {
    static const FileType type{QStringLiteral("Tab Delimited Data"),
                               {QStringLiteral(".tsv"), QStringLiteral(".tdd"), QStringLiteral(".csv")},
                               &Texts::SayTabDelimitedData};
    return type;
}
const FileType& InternalDatabase() {
    static const FileType type{QStringLiteral("Internal database"), {QStringLiteral(".db")},
                               &Texts::SayInternalDatabase};
    return type;
}
const FileType& ProjectFile() {
    static const FileType type{QStringLiteral("Ondrelo - Project"), {QStringLiteral(".project")},
                               &Texts::SayProjectFile};
    return type;
}
const FileType& XmlData() {
    static const FileType type{QStringLiteral("XML Data"), {QStringLiteral(".xml")}, &Texts::SayXmlData};
    return type;
}
QString AnyFileFilter() { return AnyFile().NameFilter(); }
QString HTMLFilter() { return HTML().NameFilter(); }
QString TextFilter() { return UnicodeText().NameFilter() + QStringLiteral(";;") + TabDelimitedData().NameFilter(); }
QString DataExchangeFilter() {
    // The dialog opens on every file the import reads, whichever layout wrote it; an XML
    // export read back gives its addresses alone: its own entry says so.
    static const FileType addresses{XmlData().name, XmlData().extensions, &Texts::SayXmlAddressesOnly};
    // The suffixes are taken from the three types, so one added there appears here too. The
    // patterns are now *.txt *.text *.tsv *.tdd *.csv *.xml.
    static const FileType readable{QStringLiteral("Subscriber data"),
                                   UnicodeText().extensions + TabDelimitedData().extensions + XmlData().extensions,
                                   &Texts::SaySubscriberData};
    return readable.NameFilter() + QStringLiteral(";;") + TextFilter() + QStringLiteral(";;") + addresses.NameFilter() +
           QStringLiteral(";;") + AnyFileFilter();
}
QString DataExchangeFilter(const FileType& first) {
    QStringList filters{first.NameFilter()};
    // Skips the given type by its registered name, so it is not listed twice: with XmlData()
    // first, the order is XML, Unicode Text, Tab Delimited Data. A type outside these three is put
    // in front of all of them.
    for (const FileType* type : {&UnicodeText(), &TabDelimitedData(), &XmlData()})
        if (type->name != first.name) filters << type->NameFilter();
    return filters.join(QStringLiteral(";;"));
}
}  // namespace FileTypes
