#include "widgets/SaveFileNames.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace SaveFileNames {

QString SingleTypeSuffix(const QString& nameFilter) {
    if (nameFilter.contains(QStringLiteral(";;"))) return QString();
    static const QRegularExpression patterns(QStringLiteral("\\(([^()]*)\\)\\s*\\z"));
    const QRegularExpressionMatch match = patterns.match(nameFilter);
    const QString list = match.hasMatch() ? match.captured(1) : nameFilter;
    const QString first = list.split(u' ', Qt::SkipEmptyParts).value(0);
    static const QRegularExpression suffixPattern(QStringLiteral("\\A\\*(\\.[^*?\\[\\]./\\\\]+)\\z"));
    const QRegularExpressionMatch suffix = suffixPattern.match(first);
    return suffix.hasMatch() ? suffix.captured(1) : QString();
}

QString WithTypeSuffix(const QString& path, const QString& nameFilter) {
    if (path.isEmpty()) return path;
    const QString suffix = SingleTypeSuffix(nameFilter);
    if (suffix.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    // A name that ends with a point keeps it once.
    return (path.endsWith(u'.') ? path.chopped(1) : path) + suffix;
}

QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& start, const QString& nameFilter) {
    QFileDialog dialog(parent, title, start, nameFilter);
    dialog.setObjectName(QStringLiteral("SaveFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(SingleTypeSuffix(nameFilter).mid(1));
    if (parent) dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted) return QString();
    return WithTypeSuffix(QDir::fromNativeSeparators(dialog.selectedFiles().value(0)), nameFilter);
}

}  // namespace SaveFileNames
