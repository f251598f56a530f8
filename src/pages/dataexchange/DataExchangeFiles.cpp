/*
 * Routes a request for a file to the one chooser shared by the whole process, or to a dialog when
 * none is installed.
 */
#include "pages/dataexchange/DataExchangeFiles.h"

#include "widgets/FileDialogTitles.h"
#include "widgets/SaveFileNames.h"

#include <QDir>
#include <QFileDialog>

namespace DataExchangeFiles {
namespace {
Chooser& Installed() {
    // Built empty on first use, so Choose falls through to the dialogs until SetChooser stores a
    // callable one.
    static Chooser chooser;
    return chooser;
}
}  // namespace

void SetChooser(Chooser chooser) { Installed() = std::move(chooser); }

QString Choose(QWidget* parent, bool save, const QString& folder, const QString& filter) {
    if (Installed()) {
        // A chooser answers as a dialog left at its first type would.
        const QString chosen = Installed()(parent, save, folder, filter);
        return save ? SaveFileNames::WithTypeSuffix(chosen, filter) : chosen;
    }
    if (save) return SaveFileNames::ChooseSaveFile(parent, QString(), folder, filter);
    QFileDialog dialog(parent, FileDialogTitles::Open(), folder, filter);
    dialog.setObjectName(QStringLiteral("DataExchangeFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // exec() then blocks the parent's window and its ancestors, not the whole application.
    if (parent) dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted) return QString();
    // value(0) yields an empty string, the same answer as a cancel, if the list is empty.
    return QDir::fromNativeSeparators(dialog.selectedFiles().value(0));
}
}  // namespace DataExchangeFiles
