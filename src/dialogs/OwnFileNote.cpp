#include "dialogs/OwnFileNote.h"

#include "dialogs/WGenericDialogues.h"
#include "platform/OwnFiles.h"
#include "platform/Paths.h"
#include "texts/Say1.h"

#include <QDir>

namespace OwnFileNote {
bool Accepts(QWidget* parent, const QString& path) {
    if (!OwnFiles::Contains(path)) return true;
    WGenericOneButtonDialogue::instance()->ShowMe(parent, SayHeadline(),
                                                  SayMessage().arg(QDir::toNativeSeparators(Paths::Base())), Say1::Okay());
    return false;
}
}  // namespace OwnFileNote
