#include "bodyhelpers/BodyBlocks.h"

#include "widgets/MyTextArea.h"

#include <QHash>
#include <QWidget>

namespace {
struct Entry {
    QString panel, target;
    BodyBlock block;
};

QList<Entry>& Entries() {
    static QList<Entry> entries;
    return entries;
}

const BodyBlock* Live(const Entry& entry) { return entry.block.target ? &entry.block : nullptr; }
}  // namespace

namespace BodyBlocks {
const QStringList& PanelNames() {
    static const QStringList names = {
        QStringLiteral("WMain.Tab2TPMailBodies"), QStringLiteral("WMain.Tab7TPMailBodies"),
        QStringLiteral("WMain.Tab8TPMailBodies"), QStringLiteral("WAddTemplate.TPMailBodies"),
        QStringLiteral("WAddScheduledMailing.TPMailBodies")};
    return names;
}

const QStringList& TargetNames() {
    static const QStringList names = {
        QStringLiteral("WMain.Tab2TAMessageBodyHTML"), QStringLiteral("WMain.Tab7TAMessageBodyHTML"),
        QStringLiteral("WMain.Tab8TAMessageBodyHTML"), QStringLiteral("WAddTemplate.TAMessageBodyHTML"),
        QStringLiteral("WAddScheduledMailing.TAMessageBodyHTML")};
    return names;
}

const QStringList& ButtonNames() {
    static const QStringList names = {
        QStringLiteral("BBFormatHTMLStructure"), QStringLiteral("BBFormatImportHTMLFile"),
        QStringLiteral("BBFormatHTMLMailingAssistant"), QStringLiteral("BBFormatInsertImage"),
        QStringLiteral("BBFormatInsertLink"), QStringLiteral("BBFormatInsertTable"),
        QStringLiteral("BBFormatInsertList"), QStringLiteral("BBFormatHTMLMenu"),
        QStringLiteral("BBFormatColours"), QStringLiteral("BBFormatFonts"), QStringLiteral("BBPreviewHTML")};
    return names;
}

bool Register(const BodyBlock& block, const QString& windowName, const QString& prefix) {
    const QString panel = windowName + u'.' + prefix + QStringLiteral("TPMailBodies");
    const QString target = windowName + u'.' + prefix + QStringLiteral("TAMessageBodyHTML");
    if (!PanelNames().contains(panel) || !block.target) return false;
    auto& entries = Entries();
    entries.removeIf([&](const Entry& e) { return e.panel == panel; });
    entries.append({panel, target, block});
    return true;
}

void Unregister(QWidget* window) {
    Entries().removeIf([window](const Entry& e) { return !e.block.target || e.block.target->window() == window; });
}

const BodyBlock* Block(const QString& panelName) {
    for (const Entry& entry : std::as_const(Entries()))
        if (entry.panel == panelName) return Live(entry);
    return nullptr;
}

MyTextArea* Target(const QString& targetName) {
    for (const Entry& entry : std::as_const(Entries()))
        if (entry.target == targetName) return entry.block.target.data();
    return nullptr;
}
}  // namespace BodyBlocks
