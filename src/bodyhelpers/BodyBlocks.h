#pragma once
// The body blocks of the mail body forms, by their MailingForm: the HTML body helpers
// reach a form's format buttons and its HTML body through them. A form registers its
// body block when it is built and unregisters when it closes; the registry holds
// guarded pointers, so a window that is gone is never reached, and a form that has not
// registered reaches nothing.
#include "contenttools/MailingForm.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class MyTextArea;
class QWidget;

struct BodyBlock {
    QPointer<QWidget> layoutLabel;  // STLayoutHTML
    QPointer<QWidget> insertLabel;  // STHTMLInsert
    // The eleven format buttons, in the order the switch sets them.
    QList<QPointer<QWidget>> buttons;
    // Where set, the buttons are enabled only while this control is enabled (the
    // record field of the templates and scheduler pages).
    QPointer<QWidget> gate;
    QPointer<MyTextArea> target;    // TAMessageBodyHTML
};

// The body block of a form's generated struct ui whose body controls' names begin with
// prefix (Tab2, or nothing in an editor); gate as in BodyBlock (nullptr: none).
#define ONDR_BODY_BLOCK(ui, prefix, gate)                                                                         \
    BodyBlock {                                                                                                   \
        (ui).prefix##STLayoutHTML, (ui).prefix##STHTMLInsert,                                                     \
            {(ui).prefix##BBFormatHTMLStructure, (ui).prefix##BBFormatImportHTMLFile,                             \
             (ui).prefix##BBFormatHTMLMailingAssistant, (ui).prefix##BBFormatInsertImage,                         \
             (ui).prefix##BBFormatInsertLink, (ui).prefix##BBFormatInsertTable, (ui).prefix##BBFormatInsertList,  \
             (ui).prefix##BBFormatHTMLMenu, (ui).prefix##BBFormatColours, (ui).prefix##BBFormatFonts,             \
             (ui).prefix##BBPreviewHTML},                                                                         \
            (gate), (ui).prefix##TAMessageBodyHTML                                                                \
    }

namespace BodyBlocks {
// The eleven button names without prefix, in the order the switch sets them (the
// order ONDR_BODY_BLOCK lists them in).
const QStringList& ButtonNames();

// Registers the body block of a form, in place of one it registered before (a block
// without its HTML body is refused).
bool Register(const BodyBlock& block, MailingForm form);
// Drops every body block that lives in window (an editor that closes).
void Unregister(QWidget* window);

// The live body block of a form, or nullptr (none registered, window gone).
const BodyBlock* Block(MailingForm form);
// The form's HTML body, or nullptr.
MyTextArea* Target(MailingForm form);
}  // namespace BodyBlocks
