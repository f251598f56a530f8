#include "settings/FileTypes.h"

QString FileType::NameFilter() const {
    if (extensions.isEmpty()) return name + QStringLiteral(" (*)");
    QStringList patterns;
    for (const QString& extension : extensions) patterns << u'*' + extension;
    return name + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

bool FileType::Accepts(const QString& fileName) const {
    if (extensions.isEmpty()) return true;
    for (const QString& extension : extensions)
        if (fileName.endsWith(extension, Qt::CaseInsensitive)) return true;
    return false;
}

namespace FileTypes {
const FileType& AnyFile() {
    static const FileType type{QStringLiteral("special/any"), {}};
    return type;
}
const FileType& HTML() {
    static const FileType type{QStringLiteral("HTML"), {QStringLiteral(".htm"), QStringLiteral(".html")}};
    return type;
}
const FileType& UnicodeText() {
    static const FileType type{QStringLiteral("Unicode Text"), {QStringLiteral(".txt"), QStringLiteral(".text")}};
    return type;
}
const FileType& TabDelimitedData() {
    static const FileType type{QStringLiteral("Tab Delimited Data"),
                               {QStringLiteral(".tsv"), QStringLiteral(".tdd"), QStringLiteral(".csv")}};
    return type;
}
const FileType& InternalDatabase() {
    static const FileType type{QStringLiteral("Internal database"), {QStringLiteral(".db")}};
    return type;
}
const FileType& ProjectFile() {
    static const FileType type{QStringLiteral("Ondrelo - Project"), {QStringLiteral(".project")}};
    return type;
}
QString AnyFileFilter() { return AnyFile().NameFilter(); }
QString HTMLFilter() { return HTML().NameFilter(); }
QString TextFilter() { return UnicodeText().NameFilter() + QStringLiteral(";;") + TabDelimitedData().NameFilter(); }
}  // namespace FileTypes
