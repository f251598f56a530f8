/*
 * Builds the toolbar from constant rows, each tying a button id to an object name, an element kind
 * and a picture. The constructor turns the rows into actions, files each one under its id and its
 * name, and lets a click emit the id. KindOf searches the add rows again, so the receiver of
 * ButtonClicked can turn the id into the element kind to add.
 */
#include "htmleditorwindows/ToolbarHTMLEditor.h"

#include "htmleditor/PageDocument.h"
#include "htmleditorwindows/EditorTexts.h"
#include "widgets/Artwork.h"

#include <QAction>

namespace {
using Button = ToolbarHTMLEditor::Button;

// The push buttons: id, item name, element kind (-1: none), picture; the captions of the
// add buttons are their kinds' captions.
struct ButtonRow {
    Button id;
    const char* name;
    int kind;
    const char* icon;
};
const ButtonRow kNewDocument = {Button::NewDocument, "TINewDocument", -1, "ToolbarHTMLEditorNewPage"};
// The constructor walks these rows from first to last, so their order is the order of the buttons
// on the bar.
const ButtonRow kAddButtons[] = {
    {Button::AddHeadline, "TIAddHeadline", PageDocument::Headline, "ToolbarHTMLEditorHeadline"},
    {Button::AddContent, "TIAddContent", PageDocument::Content, "ToolbarHTMLEditorContentElement"},
    {Button::AddPicture, "TIAddPicture", PageDocument::Picture, "ToolbarHTMLEditorPicture"},
    {Button::AddPictureGallery, "TIAddPictureGallery", PageDocument::Gallery, "ToolbarHTMLEditorPictureGallery"},
    {Button::AddHyperlink, "TIAddHyperlink", PageDocument::Hyperlink, "ToolbarHTMLEditorHyperlink"},
    {Button::AddForm, "TIAddForm", PageDocument::Form, "ToolbarHTMLEditorForm"},
    // Despite its name an ordinary button: it adds a space element.
    {Button::AddFlexibleSpace, "TIAddFlexibleSpace", PageDocument::Space, "ToolbarHTMLEditorSeparator"},
    {Button::AddSource, "TIAddSource", PageDocument::Source, "ToolbarHTMLEditorHTMLElement"},
};
const ButtonRow kManageElements = {Button::ManageElements, "TIManageElements", -1, "ToolbarHTMLEditorElements"};
const ButtonRow kPageSettings = {Button::PageSettings, "TIPageSettings", -1, "ToolbarHTMLEditorPageSettings"};

// A flexible spacer takes up the spare width of the bar and pushes the items after it to the far
// end; a fixed one is 12 pixels wide.
QWidget* Spacer(QWidget* parent, const QString& name, bool flexible) {
    auto* space = new QWidget(parent);
    space->setObjectName(name);
    if (flexible) space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    else space->setFixedWidth(12);
    return space;
}
}  // namespace

ToolbarHTMLEditor::ToolbarHTMLEditor(QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("TBHTMLEditor"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(32, 32));
    const auto button = [this](const ButtonRow& row, const QString& caption) {
        QAction* item = addAction(QIcon(Artwork::Picture(QString::fromLatin1(row.icon))), caption);
        item->setObjectName(QString::fromLatin1(row.name));
        m_buttons.insert(row.id, item);
        m_named.insert(item->objectName(), item);
        item->setToolTip(QString());
        // The id is copied into the handler, because the row parameter is gone by the time of a
        // click.
        connect(item, &QAction::triggered, this, [this, id = row.id] { Q_EMIT ButtonClicked(id); });
    };
    const auto separator = [this](const QString& name) { addSeparator()->setObjectName(name); };
    const auto space = [this](const QString& name, bool flexible) {
        // The name goes on the action that addWidget returns as well as on the widget, since
        // ItemNames reads the names of the actions.
        addWidget(Spacer(this, name, flexible))->setObjectName(name);
    };
    button(kNewDocument, EditorTexts::SayToolbarHTMLEditorNewPage());
    separator(QStringLiteral("TISeparator1"));
    space(QStringLiteral("TISpace1"), false);
    for (const ButtonRow& add : kAddButtons) button(add, PageDocument::KindCaption(add.kind));
    separator(QStringLiteral("TISeparator3"));
    space(QStringLiteral("TISpace3"), true);
    button(kManageElements, EditorTexts::SayToolbarHTMLEditorElements());
    button(kPageSettings, EditorTexts::SayToolbarHTMLEditorPageSettings());
}

// Separators and spaces are not put into m_named, so their names give nullptr here although
// ItemNames lists them.
QAction* ToolbarHTMLEditor::Item(const QString& name) const { return m_named.value(name); }

QStringList ToolbarHTMLEditor::ItemNames() const {
    QStringList names;
    for (QAction* item : actions()) names << item->objectName();
    return names;
}

// AddFlexibleSpace, for example, gives PageDocument::Space, while NewDocument is not among the add
// rows and gives -1. Callers can therefore test for a kind of 0 or more.
int ToolbarHTMLEditor::KindOf(Button button) {
    for (const ButtonRow& add : kAddButtons)
        if (add.id == button) return add.kind;
    return -1;
}
