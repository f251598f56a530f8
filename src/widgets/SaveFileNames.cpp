#include "widgets/SaveFileNames.h"

#include "widgets/FileDialogTitles.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace SaveFileNames {

QString TypeSuffix(const QString& nameFilter) {
    const QString first = nameFilter.section(QStringLiteral(";;"), 0, 0);
    static const QRegularExpression patterns(QStringLiteral("\\(([^()]*)\\)\\s*\\z"));
    const QRegularExpressionMatch match = patterns.match(first);
    const QString list = match.hasMatch() ? match.captured(1) : first;
    const QString pattern = list.split(u' ', Qt::SkipEmptyParts).value(0);
    static const QRegularExpression suffixPattern(QStringLiteral("\\A\\*(\\.[^*?\\[\\]./\\\\]+)\\z"));
    const QRegularExpressionMatch suffix = suffixPattern.match(pattern);
    return suffix.hasMatch() ? suffix.captured(1) : QString();
}

QString WithTypeSuffix(const QString& path, const QString& nameFilter) {
    if (path.isEmpty()) return path;
    const QString suffix = TypeSuffix(nameFilter);
    if (suffix.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    // A name that ends with a point keeps it once.
    return (path.endsWith(u'.') ? path.chopped(1) : path) + suffix;
}

void FollowChosenType(QFileDialog& dialog) {
    dialog.setDefaultSuffix(TypeSuffix(dialog.selectedNameFilter()).mid(1));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { dialog.setDefaultSuffix(TypeSuffix(filter).mid(1)); });
}

QString ChosenName(const QFileDialog& dialog) {
    return WithTypeSuffix(QDir::fromNativeSeparators(dialog.selectedFiles().value(0)), dialog.selectedNameFilter());
}

QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& start, const QString& nameFilter) {
    QFileDialog dialog(parent, title.isEmpty() ? FileDialogTitles::SaveAs() : title, start, nameFilter);
    dialog.setObjectName(QStringLiteral("SaveFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    FollowChosenType(dialog);
    if (parent) dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted) return QString();
    return ChosenName(dialog);
}

}  // namespace SaveFileNames
