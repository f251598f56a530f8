/*
 * Keeps one list of body blocks for the whole program, with at most one entry for a form, and
 * answers lookups by form. Register replaces the form's entry, Unregister takes out those of a
 * closing window, and Block and Target read the list, passing over a block whose HTML body has
 * been destroyed.
 */
#include "bodyhelpers/BodyBlocks.h"

#include "widgets/MyTextArea.h"

#include <QHash>
#include <QWidget>

namespace {
struct Entry {
    MailingForm form;
    BodyBlock block;
};

QList<Entry>& Entries() {
    static QList<Entry> entries;
    return entries;
}

// The result points into the list itself, so it must not be kept across a later Register or
// Unregister, which may move or remove the entry.
const BodyBlock* Live(const Entry& entry) { return entry.block.target ? &entry.block : nullptr; }
}  // namespace

namespace BodyBlocks {
const QStringList& ButtonNames() {
    static const QStringList names = {
        QStringLiteral("BBFormatHTMLStructure"), QStringLiteral("BBFormatImportHTMLFile"),
        QStringLiteral("BBFormatHTMLMailingAssistant"), QStringLiteral("BBFormatInsertImage"),
        QStringLiteral("BBFormatInsertLink"), QStringLiteral("BBFormatInsertTable"),
        QStringLiteral("BBFormatInsertList"), QStringLiteral("BBFormatHTMLMenu"),
        QStringLiteral("BBFormatColours"), QStringLiteral("BBFormatFonts"), QStringLiteral("BBPreviewHTML")};
    return names;
}

bool Register(const BodyBlock& block, MailingForm form) {
    if (!block.target) return false;
    auto& entries = Entries();
    entries.removeIf([form](const Entry& e) { return e.form == form; });
    entries.append({form, block});
    return true;
}

void Unregister(QWidget* window) {
    // Entries whose body is already gone go too; that test comes first because window() is called
    // on the target.
    Entries().removeIf([window](const Entry& e) { return !e.block.target || e.block.target->window() == window; });
}

const BodyBlock* Block(MailingForm form) {
    for (const Entry& entry : std::as_const(Entries()))
        if (entry.form == form) return Live(entry);
    return nullptr;
}

MyTextArea* Target(MailingForm form) {
    const BodyBlock* block = Block(form);
    return block ? block->target.data() : nullptr;
}
}  // namespace BodyBlocks
