#include "widgets/ShownTexts.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionComboBox>
#include <QStylePainter>

QString LabelCaption(QString caption) { return caption.replace(QStringLiteral("&&"), QStringLiteral("&")); }

QString UnbrokenPath(QString path) {
    // A word joiner after each separator: no break there, and nothing drawn.
    static const QRegularExpression separator(QStringLiteral("([/\\\\])(?!\u2060)"));
    return path.replace(separator, QStringLiteral("\\1\u2060"));
}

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
        setObjectName(QStringLiteral("__closedEntryElision"));  // its private marker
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
    // The tool tip names an entry that is cut off; one that the menu's owner set (a note
    // on why the menu is greyed) stays as it is.
    void FollowEntry() {
        if (m_box->toolTip() != m_tip) return;
        const QString entry = m_box->currentText();
        m_tip = Shown(m_box) == entry ? QString() : entry;
        if (m_box->toolTip() != m_tip) m_box->setToolTip(m_tip);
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
    QString m_tip;  // the tool tip this filter set last
};
}  // namespace

void Elide(QComboBox* box) {
    if (box && !box->findChild<QObject*>(QStringLiteral("__closedEntryElision"), Qt::FindDirectChildrenOnly))
        new Elision(box);
}

QString Shown(const QComboBox* box) {
    const QStyleOptionComboBox option = OptionOf(box);
    return Shortened(box, option, option.currentText);
}
}  // namespace ClosedEntry

namespace ShownLine {
namespace {
// The label's room for its text: its contents less margin and indent, as it draws.
QRect TextRoom(const QLabel* label) {
    QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    if (label->indent() > 0) room.setLeft(room.left() + label->indent());
    return room;
}

// A label that draws its text as plain text with the style (no rich text, no selection,
// no buddy's mnemonic): the one kind whose drawing a headline takes over.
bool DrawsPlainText(const QLabel* label) {
    const QString text = label->text();
    const Qt::TextInteractionFlags editing = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;
    return !text.isEmpty() && label->textFormat() != Qt::RichText &&
           !(label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)) && !label->buddy() &&
           !(label->textInteractionFlags() & editing);
}

class Wrapping : public QObject {
public:
    Wrapping(QLabel* label, std::function<void()> fit) : QObject(label), m_label(label), m_fit(std::move(fit)) {
        setObjectName(QStringLiteral("__shownLineWrap"));  // its private marker
        label->setWordWrap(true);
        label->installEventFilter(this);
        if (QWidget* window = label->window(); window != label) window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool window = watched != m_label;
        // The window's show comes before its first paint: room made then is never seen being made.
        if ((window && event->type() == QEvent::Show) || (!window && event->type() == QEvent::FontChange)) {
            if (m_fit) m_fit();
        }
        if (!window && event->type() == QEvent::Paint && DrawsPlainText(m_label)) {
            Paint();
            return true;
        }
        return false;
    }

private:
    // As the label draws a plain text, with the text the headline shows.
    void Paint() {
        QPainter painter(m_label);
        QStyleOption option;
        option.initFrom(m_label);
        int flags = QStyle::visualAlignment(m_label->layoutDirection(), m_label->alignment()) | Qt::TextWordWrap |
                    Qt::TextHideMnemonic;
        m_label->style()->drawItemText(&painter, TextRoom(m_label), flags, option.palette, m_label->isEnabled(),
                                       Shown(m_label), m_label->foregroundRole());
    }

    QLabel* m_label;
    std::function<void()> m_fit;
};
}  // namespace

void Wrap(QLabel* label, std::function<void()> fit) {
    if (label && !Wraps(label)) new Wrapping(label, std::move(fit));
}

bool Wraps(const QLabel* label) {
    return label && label->findChild<QObject*>(QStringLiteral("__shownLineWrap"), Qt::FindDirectChildrenOnly);
}

int WrappedHeight(const QLabel* label, int designHeight) {
    const QRect room = TextRoom(label);
    const int chrome = label->height() - room.height();  // frame and margins
    const QRect need = label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000),
                                                         Qt::TextWordWrap | int(label->alignment()), Shown(label));
    return qMax(designHeight, need.height() + chrome);
}

QString Shown(const QLabel* label) {
    QString text = label->text();
    if (!Wraps(label) || !DrawsPlainText(label)) return text;
    // The text layout may break at the blank before a closing mark when the word before
    // it just fits the line; a no-break space keeps the mark with its word.
    static const QRegularExpression mark(QStringLiteral(" +([!?])"));
    return text.replace(mark, QStringLiteral("\u00A0\\1"));
}
}  // namespace ShownLine
