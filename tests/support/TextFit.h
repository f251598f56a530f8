#pragma once
// Whether the captions of a window fit their controls: a label's or a button's text
// measured with the control's own font is no wider (and, when it wraps, no taller) than
// the room the control gives it, a pop-up menu's every entry fits its closed box (or, in
// a box narrow by design, shows shortened with "…" and whole as its tool tip), a
// question's headline shows whole on its lines, and a
// button with a menu keeps its caption clear of the menu arrow; a label never shows a
// caption's doubled ampersand ("drag && drop"), which stands for one. Used by the
// text-fit walks over the program's windows.
#include "windowing/ControlTable.h"
#include "widgets/Controls.h"
#include "widgets/ShownTexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QLabel>
#include <QMenu>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QWidget>

namespace TextFit {
// The pixels at the right end of a button's face picture that its rounded edge takes.
constexpr int kFaceEdge = 3;

// The room a closed pop-up menu gives the entry it shows.
inline int PopupTextRoom(const QComboBox* box) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    option.rect = box->rect();
    // The style draws the entry one pixel in from each side of the edit field.
    return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width() - 2;
}

// The room a button with a menu arrow keeps free at its right for the arrow: the style
// draws it from one pixel right of (width - indicator width), and a caption keeps a
// few pixels' gap to it.
inline int MenuArrowRoom(const QWidget* button) {
    return button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, button) + 2;
}

// The room a button gives its caption, from its left edge: a button drawn with a face
// picture shows the caption on the face (drawn one pixel in), which ends in a rounded
// edge; a caption that reaches that edge looks cut off. Without a face, its width.
inline int FaceRoom(const BevelButton* button) {
    if (button->FacePicture().isNull()) return button->width();
    return qMin(button->width(), 1 + button->FacePicture().width() - kFaceEdge);
}

// Pop-up menus whose English entries are wider than the box their window's design
// gives them (long fixed entries such as the background positions, font names, the
// user's own template names): the closed box shortens its entry in English already. In
// another language such a menu's entries may be no wider than its widest English one,
// which the English walk notes (so run the English walk first).
inline const QSet<QString>& NarrowByDesign() {
    static const QSet<QString> names{
        QStringLiteral("PMElementBackgroundPosition"),
        QStringLiteral("PMFieldType"), QStringLiteral("PMLinkFont"), QStringLiteral("PMFont"),
        QStringLiteral("PMOperator1"), QStringLiteral("PMOperator2"), QStringLiteral("PMCouponCodeStyle"),
        QStringLiteral("PMSMTPConnectionMethod"), QStringLiteral("Tab9PMImportTask"),
        QStringLiteral("Tab3PMFilterOperator"), QStringLiteral("PMFormat"), QStringLiteral("Tab8PMMailingTemplate"),
        QStringLiteral("PMMailingTemplate")};
    return names;
}
inline QHash<QString, int>& WidestEnglishEntry() {
    static QHash<QString, int> widths;
    return widths;
}

// What does not fit among the program's own controls of window, one line per control
// (empty when everything fits); the pop-up menus named in narrow may show an entry
// shortened as NarrowByDesign says.
inline QStringList Misfits(QWidget* window, const QSet<QString>& narrow = NarrowByDesign()) {
    QStringList misfits;
    const auto report = [&misfits](const QWidget* control, const QString& text, int need, int room) {
        misfits << QStringLiteral("%1 \"%2\": needs %3 px, has %4 px")
                       .arg(control->objectName(), QString(text).replace(u'\n', u' '))
                       .arg(need)
                       .arg(room);
    };
    for (QWidget* control : window->findChildren<QWidget*>()) {
        // The program's own controls: placed by a table, or named by the window that made them.
        if (!ControlTable::DesignRect(control).isValid() && control->objectName().isEmpty()) continue;
        if (control->objectName().startsWith(u"qt_")) continue;
        const QFontMetrics metrics(control->font());
        if (auto* label = qobject_cast<QLabel*>(control)) {
            const QString text = label->text();
            if (text.contains(QStringLiteral("&&")))
                misfits << QStringLiteral("%1 \"%2\": shows \"&&\" for one ampersand")
                               .arg(label->objectName(), QString(text).replace(u'\n', u' '));
            if (text.isEmpty() || label->textFormat() == Qt::RichText || Qt::mightBeRichText(text)) continue;
            const QRect room = label->contentsRect().adjusted(qMax(0, label->indent()), 0, 0, 0);
            if (label->wordWrap()) {
                // Measured as drawn: a headline keeps a closing mark with its word.
                const QRect need =
                    metrics.boundingRect(room, Qt::TextWordWrap | label->alignment(), ShownLine::Shown(label));
                if (need.height() > room.height() || need.width() > room.width())
                    report(label, text, need.height(), room.height());
            } else {
                const QStringList lines = text.split(u'\n');
                for (const QString& line : lines)
                    if (metrics.horizontalAdvance(line) > room.width())
                        report(label, line, metrics.horizontalAdvance(line), room.width());
                if (lines.size() > 1 && metrics.lineSpacing() * lines.size() > room.height() + metrics.leading())
                    report(label, text, metrics.lineSpacing() * int(lines.size()), room.height());
            }
        } else if (auto* button = qobject_cast<BevelButton*>(control)) {
            const QString text = button->text();
            if (text.isEmpty()) continue;
            // A button drawn by the platform shows its menu's arrow at its right edge.
            const int arrow = button->menu() && button->FacePicture().isNull() ? MenuArrowRoom(button) : 0;
            const int need = button->CaptionIndent() + metrics.horizontalAdvance(text) + arrow;
            if (need > FaceRoom(button)) report(button, text, need, FaceRoom(button));
        } else if (auto* box = qobject_cast<QAbstractButton*>(control)) {  // check boxes, radio buttons
            if (box->text().isEmpty()) continue;
            if (box->sizeHint().width() > box->width()) report(box, box->text(), box->sizeHint().width(), box->width());
        } else if (auto* popup = qobject_cast<QComboBox*>(control)) {
            // Any entry may be the one the closed menu shows.
            int room = PopupTextRoom(popup);
            const bool english = QLocale().language() == QLocale::English || QLocale().language() == QLocale::C;
            const QString key = window->objectName() + u'.' + popup->objectName();
            if (narrow.contains(popup->objectName())) {
                // The closed box shows an entry too wide for it shortened, whole in its tool tip.
                const QString entry = popup->currentText();
                const QString shown = ClosedEntry::Shown(popup);
                if (metrics.horizontalAdvance(entry) > room &&
                    (!shown.endsWith(QChar(0x2026)) || popup->toolTip() != entry))
                    misfits << QStringLiteral("%1 \"%2\": cut off as \"%3\", tool tip \"%4\"")
                                   .arg(popup->objectName(), entry, shown, popup->toolTip());
                // The open list shows each entry in full, however narrow the closed box
                // (looked at once per menu and language: opening grabs the keyboard).
                static QSet<QString> opened;
                const QString once = key + u'.' + QLocale().name() + u'.' + QString::number(popup->count());
                if (popup->count() > 0 && popup->isEnabled() && !opened.contains(once)) {
                    opened.insert(once);
                    popup->showPopup();
                    const int list = popup->view()->viewport()->width();
                    for (int row = 0; row < popup->count(); ++row)
                        if (metrics.horizontalAdvance(popup->itemText(row)) > list)
                            report(popup, popup->itemText(row) + QStringLiteral(" (open list)"),
                                   metrics.horizontalAdvance(popup->itemText(row)), list);
                    popup->hidePopup();
                }
                if (english) {
                    for (int row = 0; row < popup->count(); ++row)
                        WidestEnglishEntry()[key] =
                            qMax(WidestEnglishEntry().value(key), metrics.horizontalAdvance(popup->itemText(row)));
                    continue;
                }
                room = qMax(room, WidestEnglishEntry().value(key));
            }
            for (int row = 0; row < popup->count(); ++row) {
                const QString entry = popup->itemText(row);
                if (metrics.horizontalAdvance(entry) > room)
                    report(popup, entry, metrics.horizontalAdvance(entry), room);
            }
        }
    }
    return misfits;
}

// What does not fit among the filled cells of list's shown columns, one line per cell: a
// cell's text measured with its font is no wider than the room its column gives it, the
// column's width less its grid line and the margin the style keeps at each end of the text.
inline QStringList CellMisfits(const QTableView* list) {
    QStringList misfits;
    const QAbstractItemModel* model = list->model();
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const int grid = list->showGrid() ? 1 : 0;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (list->isColumnHidden(column)) continue;
        const int room = list->columnWidth(column) - grid - 2 * margin;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex cell = model->index(row, column);
            const QString text = cell.data(Qt::DisplayRole).toString();
            const QVariant font = cell.data(Qt::FontRole);
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : list->font());
            if (list->wordWrap()) {
                // A list that wraps shows a text on as many lines as its row has room for.
                const QRect need = metrics.boundingRect(QRect(0, 0, room, 1 << 20), Qt::TextWordWrap, text);
                if (need.width() > room || need.height() > list->rowHeight(row))
                    misfits << QStringLiteral("%1 row %2 column %3 \"%4\": needs %5 x %6 px, has %7 x %8 px")
                                   .arg(list->objectName())
                                   .arg(row)
                                   .arg(column)
                                   .arg(text)
                                   .arg(need.width())
                                   .arg(need.height())
                                   .arg(room)
                                   .arg(list->rowHeight(row));
                continue;
            }
            const int need = metrics.horizontalAdvance(text);
            if (need > room)
                misfits << QStringLiteral("%1 row %2 column %3 \"%4\": needs %5 px, has %6 px")
                               .arg(list->objectName())
                               .arg(row)
                               .arg(column)
                               .arg(text)
                               .arg(need)
                               .arg(room);
        }
    }
    return misfits;
}

// Misfits of window as it stands, then while the mouse rests on each of its controls
// (hints and status lines that show on hovering count too), each line prefixed by name.
inline QStringList MisfitsWithHovering(QWidget* window, const QString& name) {
    QStringList misfits;
    const QStringList shown = Misfits(window);
    for (const QString& line : shown) misfits << name + QStringLiteral(": ") + line;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (control->objectName().isEmpty() || control->objectName().startsWith(u"qt_")) continue;
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(control, &enter);
        for (const QString& line : Misfits(window))
            if (!shown.contains(line) && !misfits.contains(name + QStringLiteral(" (hovering ") +
                                                           control->objectName() + QStringLiteral("): ") + line))
                misfits << name + QStringLiteral(" (hovering ") + control->objectName() + QStringLiteral("): ") + line;
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(control, &leave);
    }
    return misfits;
}
}  // namespace TextFit
