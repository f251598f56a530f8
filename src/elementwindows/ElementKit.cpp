/*
 * Holds the stateless helpers and the colour button that the element windows build their forms
 * from. Most functions act on widgets handed in by the caller and keep nothing; ColourButton alone
 * has state, the current colour, which the picker changes and the swatch reads when it paints.
 */
#include "elementwindows/ElementKit.h"

#include "contenttools/FormatBarMenus.h"
#include "dialogs/WGenericDialogues.h"
#include "windowing/EventBinding.h"
#include "settings/AppState.h"
#include "texts/SayProject.h"
#include "widgets/ColourPicker.h"
#include "widgets/Controls.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include "htmleditorwindows/ColourTexts.h"

#include <QPainter>
#include <QPointer>

namespace ElementKit {

QColor ColourFromText(const QString& text) { return ColourTexts::FromText(text); }

QString ColourText(const QColor& colour) { return ColourTexts::ToText(colour); }

void ColourButton::Attach(BevelButton* button, Canvas* swatch, std::function<void()> changed) {
    m_button = button;
    m_swatch = swatch;
    // The handler captures this and reads m_colour at each paint, so a new colour needs only an
    // update(). The ColourButton must therefore stay at its address and outlive the swatch's
    // painting and the button's clicks.
    swatch->SetPaintHandler([this](Canvas* canvas, QPainter& g) { PaintSwatch(canvas, g, m_colour); });
    QObject::connect(button, &QPushButton::clicked, button, [this, changed = std::move(changed)] {
        // The picker opens on the colour the swatch shows. Confirming counts as a change
        // even when the colour stays the same.
        const QColor chosen = ColourPicker::Choose(m_button->window(), m_colour);
        // An invalid colour means none was confirmed: the old one stays and changed does not run.
        if (!chosen.isValid()) return;
        // Set before changed runs, so that a callback asking Colour() gets the new value.
        SetColour(chosen);
        if (changed) changed();
    });
}

void ColourButton::SetColour(const QColor& colour) {
    // Rebuilding from the three parts drops any transparency; an invalid colour becomes black.
    m_colour = QColor(colour.red(), colour.green(), colour.blue());
    if (m_swatch) m_swatch->update();
}

void ColourButton::SetEnabled(bool enabled) {
    if (m_button) m_button->setEnabled(enabled);
    if (m_swatch) m_swatch->setEnabled(enabled);
}

void PaintSwatch(Canvas* canvas, QPainter& g, const QColor& colour) {
    const int w = canvas->width(), h = canvas->height();
    g.setPen(QColor(160, 160, 160));
    g.setBrush(Qt::NoBrush);
    g.drawRect(0, 0, w - 1, h - 1);
    // The fill covers the outline's right and bottom lines: the grey line shows on the top
    // and left edges only. A disabled swatch still shows the stored colour.
    g.fillRect(1, 1, w - 1, h - 1, colour);
}

void PaintFormSign(QPainter& g, bool complete) {
    g.setPen(QColor(160, 160, 160));
    g.setBrush(Qt::NoBrush);
    g.drawRect(0, 0, 40, 20);
    // Unlike the swatch, the fill stops at column 39 and row 19, so the outline's right and bottom
    // lines at 40 and 20 stay visible.
    g.fillRect(1, 1, 39, 19, complete ? QColor(178, 243, 226) : QColor(255, 112, 112));
}

void AddHoverHint(QWidget* control, Label* status, std::function<QString()> hint) {
    // The guarded pointer lets the control outlive the status line; the hint is asked for at each
    // entry, so it can follow the form's state.
    QPointer<Label> line(status);
    EventBinding::OnEnterLeave(
        control, [line, hint] { if (line) line->setText(hint()); }, [line] { if (line) line->clear(); });
}

QStringList FontEntries() {
    const QStringList installed = FormatBarMenus::FontEntries(QFontDatabase::families());
    return installed.isEmpty() ? FormatBarMenus::FontEntries(FormatBarMenus::WebSafeFamilies()) : installed;
}

QStringList SizeEntries() {
    QStringList sizes;
    for (int size = 8; size <= 100; ++size) sizes << QString::number(size);
    return sizes;
}

void SelectOrAdd(PopupMenu* menu, const QString& entry) {
    if (entry.isEmpty()) return;
    // MatchFixedString ignores case, so a stored "arial" selects "Arial" and adds no second entry.
    int index = menu->findText(entry, Qt::MatchFixedString);
    if (index < 0) {
        menu->addItem(entry);
        index = menu->count() - 1;
    }
    menu->setCurrentIndex(index);
}

void SelectByData(PopupMenu* menu, const QString& data, int fallback) {
    for (int i = 0; i < menu->count(); ++i) {
        // Data is compared as text without regard to case, and the first match wins.
        if (menu->itemData(i).toString().compare(data, Qt::CaseInsensitive) == 0) {
            menu->setCurrentIndex(i);
            return;
        }
    }
    menu->setCurrentIndex(fallback);
}

bool DiscardRefused(QWidget* window) {
    return !WGenericTwoButtonDialogue::ConfirmDiscard(window);
}

void RadioGroup(QObject* owner, std::initializer_list<RadioButton*> buttons, std::function<void()> chosen) {
    auto* group = new QButtonGroup(owner);
    for (RadioButton* button : buttons) group->addButton(button);
    // Checked before the connection is made, so this initial choice does not run chosen.
    if (buttons.size() > 0) (*buttons.begin())->setChecked(true);
    QObject::connect(group, &QButtonGroup::buttonToggled, owner,
                     [chosen = std::move(chosen)](QAbstractButton*, bool checked) {
                         // Switching buttons toggles two of them, one off and one on; the test
                         // leaves one call per switch.
                         if (checked) chosen();
                     });
}

}  // namespace ElementKit
