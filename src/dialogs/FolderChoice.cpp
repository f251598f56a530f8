/*
 * Asks the installed chooser when there is one, otherwise Qt's directory dialog, opened at start.
 */
#include "dialogs/FolderChoice.h"

#include "widgets/FileDialogTitles.h"

#include <QFileDialog>

QString FolderChoice::operator()(QWidget* parent, const QString& start) const {
    if (m_chooser) return m_chooser(parent, start);
    return QFileDialog::getExistingDirectory(parent, FileDialogTitles::FindDirectory(), start);
}
