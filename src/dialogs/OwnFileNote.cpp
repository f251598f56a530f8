/*
 * Turns down a save onto the program's own files: the refusal is logged first, then a one-button
 * note is shown, and the caller gets false.
 */
#include "dialogs/OwnFileNote.h"

#include "dialogs/WGenericDialogues.h"
#include "platform/OwnFiles.h"
#include "platform/Paths.h"
#include "storage/MyLog.h"
#include "texts/Say1.h"

#include <QDir>

namespace OwnFileNote {
bool Accepts(QWidget* parent, const QString& path) {
    if (!OwnFiles::Contains(path)) return true;
    // The log names the window whose save was refused.
    const QWidget* window = parent ? parent->window() : nullptr;
    // Without a parent there is no class name to log, so the line begins with "OwnFileNote: "
    // instead.
    MyLog::Write(QStringLiteral("Error"), QString::fromLatin1(window ? window->metaObject()->className() : "OwnFileNote") +
                                                QStringLiteral(": ") + OwnFiles::RefusalText(path));
    WGenericOneButtonDialogue::instance()->ShowMe(parent, SayHeadline(),
                                                  SayMessage().arg(QDir::toNativeSeparators(Paths::Base())), Say1::Okay());
    return false;
}
}  // namespace OwnFileNote
