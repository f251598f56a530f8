#include "htmleditorwindows/ToolbarHTMLEditor.h"

#include "htmleditor/PageDocument.h"
#include "htmleditorwindows/EditorTexts.h"
#include "widgets/Artwork.h"

#include <QAction>

namespace {
struct AddItem {
    const char* name;
    int kind;
    const char* icon;
};
const AddItem kAddItems[] = {
    {"TIAddHeadline", PageDocument::Headline, "ToolbarHTMLEditorHeadline"},
    {"TIAddContent", PageDocument::Content, "ToolbarHTMLEditorContentElement"},
    {"TIAddPicture", PageDocument::Picture, "ToolbarHTMLEditorPicture"},
    {"TIAddPictureGallery", PageDocument::Gallery, "ToolbarHTMLEditorPictureGallery"},
    {"TIAddHyperlink", PageDocument::Hyperlink, "ToolbarHTMLEditorHyperlink"},
    {"TIAddForm", PageDocument::Form, "ToolbarHTMLEditorForm"},
    // Despite its name an ordinary button: it adds a space element.
    {"TIAddFlexibleSpace", PageDocument::Space, "ToolbarHTMLEditorSeparator"},
    {"TIAddSource", PageDocument::Source, "ToolbarHTMLEditorHTMLElement"},
};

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
    const auto button = [this](const QString& name, const QString& caption, const QString& icon) {
        QAction* item = addAction(QIcon(Artwork::Picture(icon)), caption);
        item->setObjectName(name);
        m_buttons.insert(name, item);
        item->setToolTip(QString());
        return item;
    };
    const auto separator = [this](const QString& name) { addSeparator()->setObjectName(name); };
    const auto space = [this](const QString& name, bool flexible) {
        addWidget(Spacer(this, name, flexible))->setObjectName(name);
    };
    button(QStringLiteral("TINewDocument"), EditorTexts::SayToolbarHTMLEditorNewPage(), QStringLiteral("ToolbarHTMLEditorNewPage"));
    separator(QStringLiteral("TISeparator1"));
    space(QStringLiteral("TISpace1"), false);
    for (const AddItem& add : kAddItems)
        button(QString::fromLatin1(add.name), PageDocument::KindCaption(add.kind), QString::fromLatin1(add.icon));
    separator(QStringLiteral("TISeparator3"));
    space(QStringLiteral("TISpace3"), true);
    button(QStringLiteral("TIManageElements"), EditorTexts::SayToolbarHTMLEditorElements(), QStringLiteral("ToolbarHTMLEditorElements"));
    button(QStringLiteral("TIPageSettings"), EditorTexts::SayToolbarHTMLEditorPageSettings(), QStringLiteral("ToolbarHTMLEditorPageSettings"));
}

QAction* ToolbarHTMLEditor::Item(const QString& name) const { return m_buttons.value(name); }

QStringList ToolbarHTMLEditor::ItemNames() const {
    QStringList names;
    for (QAction* item : actions()) names << item->objectName();
    return names;
}

int ToolbarHTMLEditor::KindOf(const QString& itemName) {
    for (const AddItem& add : kAddItems)
        if (itemName == QLatin1String(add.name)) return add.kind;
    return -1;
}
