/*
 * Asks for an HTML file through the installed chooser if there is one, otherwise through a Qt file
 * dialog that blocks until it is answered.
 */
#include "bodyhelpers/BodyChoices.h"

#include "texts/Say1.h"
#include "widgets/FileDialogTitles.h"

#include <QDir>
#include <QFileDialog>

namespace {
BodyChoices::FileChooser& FileSlot() {
    static BodyChoices::FileChooser chooser;
    return chooser;
}
}  // namespace

namespace BodyChoices {
void SetFileChooser(FileChooser chooser) { FileSlot() = std::move(chooser); }

QString ChooseHtmlFile(QWidget* parent, const QString& folder, const QString& filter) {
    if (FileSlot()) return FileSlot()(parent, folder, filter);
    QFileDialog dialog(parent, FileDialogTitles::Open(), folder);
    dialog.setObjectName(QStringLiteral("ImportHTMLFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(filter);
    dialog.setLabelText(QFileDialog::Accept, Say1::OpenFile());
    dialog.setLabelText(QFileDialog::Reject, Say1::Cancel());
    // Window modality needs a parent to block; without one, exec makes the dialog modal for the
    // application.
    if (parent) dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted) return QString();
    // The path is handed on with forward slashes; value(0) yields an empty string, the same as
    // cancelling, should the selection be empty.
    return QDir::fromNativeSeparators(dialog.selectedFiles().value(0));
}
}  // namespace BodyChoices
