#include "widgets/ShownTexts.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionComboBox>
#include <QStylePainter>

QString LabelCaption(QString caption) { return caption.replace(QStringLiteral("&&"), QStringLiteral("&")); }

namespace ClosedEntry {
namespace {
// The menu's own style option, as it paints itself.
QStyleOptionComboBox OptionOf(const QComboBox* box) {
    struct Access : QComboBox {
        using QComboBox::initStyleOption;
    };
    QStyleOptionComboBox option;
    (box->*(&Access::initStyleOption))(&option);
    return option;
}

// The room the style gives the entry: one pixel in from each side of the edit field,
// after the entry's icon.
int TextRoom(const QComboBox* box, const QStyleOptionComboBox& option) {
    int room = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width() - 2;
    if (!option.currentIcon.isNull()) room -= option.iconSize.width() + 4;
    return room;
}

QString Shortened(const QComboBox* box, const QStyleOptionComboBox& option, const QString& text) {
    return box->fontMetrics().elidedText(text, Qt::ElideRight, TextRoom(box, option));
}

class Elision : public QObject {
public:
    explicit Elision(QComboBox* box) : QObject(box), m_box(box) {
        setObjectName(QStringLiteral("ClosedEntryElision"));
        box->installEventFilter(this);
        connect(box, &QComboBox::currentTextChanged, this, [this] { FollowEntry(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Paint && type != QEvent::Resize && type != QEvent::FontChange &&
            type != QEvent::StyleChange && type != QEvent::Show)
            return false;
        // While the menu is being destroyed its widget part still gets events, but its
        // menu part is gone: qobject_cast, which asks the object what it is now, finds no
        // menu then, and none of its calls may be made.
        if (watched != m_box || qobject_cast<QComboBox*>(watched) != m_box || m_box->isEditable()) return false;
        if (type == QEvent::Paint) {
            Paint();
            return true;
        }
        FollowEntry();
        return false;
    }

private:
    void FollowEntry() {
        const QString entry = m_box->currentText();
        const QString tip = Shown(m_box) == entry ? QString() : entry;
        if (m_box->toolTip() != tip) m_box->setToolTip(tip);
    }

    // As the menu paints itself, with the shortened entry in place of one cut off (an
    // entry filled in with the menu's signals blocked gets its tool tip here).
    void Paint() {
        FollowEntry();
        QStylePainter painter(m_box);
        painter.setPen(m_box->palette().color(QPalette::Text));
        QStyleOptionComboBox option = OptionOf(m_box);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        if (m_box->currentIndex() < 0 && !m_box->placeholderText().isEmpty()) {
            option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
            option.currentText = m_box->placeholderText();
        }
        option.currentText = Shortened(m_box, option, option.currentText);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }

    QComboBox* m_box;
};
}  // namespace

void Elide(QComboBox* box) {
    if (box && !box->findChild<QObject*>(QStringLiteral("ClosedEntryElision"), Qt::FindDirectChildrenOnly))
        new Elision(box);
}

QString Shown(const QComboBox* box) {
    const QStyleOptionComboBox option = OptionOf(box);
    return Shortened(box, option, option.currentText);
}
}  // namespace ClosedEntry

namespace ShownLine {
namespace {
const QString kName = QStringLiteral("ShownLineElision");

// The label's room for its text: its contents less margin and indent, as it draws.
QRect TextRoom(const QLabel* label) {
    QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    if (label->indent() > 0) room.setLeft(room.left() + label->indent());
    return room;
}

class Elision : public QObject {
public:
    explicit Elision(QLabel* label) : QObject(label), m_label(label) {
        setObjectName(kName);
        label->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_label) return false;
        switch (event->type()) {
        case QEvent::Paint: {
            FollowText();
            const QString shown = Shown(m_label);
            if (shown == m_label->text()) return false;  // it fits: the label paints itself
            QPainter painter(m_label);
            QStyleOption option;
            option.initFrom(m_label);
            m_label->style()->drawItemText(&painter, TextRoom(m_label), int(m_label->alignment()) | Qt::TextSingleLine,
                                           option.palette, m_label->isEnabled(), shown, m_label->foregroundRole());
            return true;
        }
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            FollowText();
            return false;
        default:
            return false;
        }
    }

private:
    void FollowText() {
        const QString tip = Shown(m_label) == m_label->text() ? QString() : m_label->text();
        if (m_label->toolTip() != tip) m_label->setToolTip(tip);
    }

    QLabel* m_label;
};
}  // namespace

void Elide(QLabel* label) {
    if (label && !Elides(label)) new Elision(label);
}

bool Elides(const QLabel* label) {
    return label && label->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly);
}

QString Shown(const QLabel* label) {
    return label->fontMetrics().elidedText(label->text(), Qt::ElideRight, TextRoom(label).width());
}
}  // namespace ShownLine
