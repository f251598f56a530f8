#pragma once
// The addresses of the mail body forms: the panel names ("WMain.Tab2TPMailBodies" ...)
// and target names ("WMain.Tab2TAMessageBodyHTML" ...) by which the HTML body helpers
// reach a form's format buttons and its HTML body. A form registers its body block
// when it is built and unregisters when it closes; the registry holds guarded
// pointers, so a window that is gone is never reached. An unknown name reaches nothing.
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
// The five panel and target names, in their fixed order.
const QStringList& PanelNames();
const QStringList& TargetNames();
// The eleven button names without prefix, in the order the switch sets them (the
// order ONDR_BODY_BLOCK lists them in).
const QStringList& ButtonNames();

// Registers the body block of a form under its panel and target names (a known pair
// only; a block without its HTML body is refused). windowName is "WMain", "WAddTemplate"
// or "WAddScheduledMailing"; prefix is the page prefix of the form's controls ("Tab2", or
// empty in an editor).
bool Register(const BodyBlock& block, const QString& windowName, const QString& prefix);
// Drops every body block that lives in window (an editor that closes).
void Unregister(QWidget* window);

// The live body block of a panel name, or nullptr (unknown name, window gone).
const BodyBlock* Block(const QString& panelName);
// The HTML body a target name stands for, or nullptr.
MyTextArea* Target(const QString& targetName);
}  // namespace BodyBlocks
