#include "pages/dataexchange/DataExchangeFiles.h"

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
    if (Installed()) return Installed()(parent, save, folder, filter);
    QFileDialog dialog(parent, QString(), folder, filter);
    dialog.setObjectName(QStringLiteral("DataExchangeFileDialog"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (parent) dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted) return QString();
    return QDir::fromNativeSeparators(dialog.selectedFiles().value(0));
}
}  // namespace DataExchangeFiles
