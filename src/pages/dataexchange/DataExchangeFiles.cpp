#include "pages/dataexchange/DataExchangeFiles.h"

#include "widgets/SaveFileNames.h"

#include <QDir>
#include <QFileDialog>

namespace DataExchangeFiles {
namespace {
Chooser& Installed() {
    static Chooser chooser;
    return chooser;
}
}  // namespace

void SetChooser(Chooser chooser) { Installed() = std::move(chooser); }

QString Choose(QWidget* parent, bool save, const QString& folder, const QString& filter) {
    if (Installed()) {
        const QString chosen = Installed()(parent, save, folder, filter);
        return save ? SaveFileNames::WithTypeSuffix(chosen, filter) : chosen;
    }
    QFileDialog dialog(parent, QString(), folder, filter);
    dialog.setObjectName(QStringLiteral("DataExchangeFileDialog"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save) dialog.setDefaultSuffix(SaveFileNames::SingleTypeSuffix(filter).mid(1));
    if (parent) dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted) return QString();
    const QString chosen = QDir::fromNativeSeparators(dialog.selectedFiles().value(0));
    return save ? SaveFileNames::WithTypeSuffix(chosen, filter) : chosen;
}
}  // namespace DataExchangeFiles
