/*
 * Turns rows of ControlSpec into placed, captioned and styled Qt widgets. Apply resolves a row's
 * parent, finds or makes the control, records its design rectangle as a dynamic property, places
 * it relative to the parent's design rectangle, then sets texts and kind-specific properties.
 * Later rows depend on those recorded rectangles: a row whose named parent has none yet lies on
 * that parent's container and is kept in a shared pending list until the parent is placed.
 * ApplyFocusOrder and HideUnplacedControls read the same properties, so they belong after the
 * tables have been applied.
 */
#include "mainwindow/layout/LayoutTable.h"

#include "ui/common/ControlMaking.h"

#include "mainwindow/WMain.h"
#include "platform/Localized.h"
#include "platform/gui/Anchors.h"
#include "ui/common/Artwork.h"

#include <QHeaderView>
#include <QMap>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace {
const char* kDesignRect = "ondreloDesignRect";  // QRect, window coordinates
const char* kTabIndex = "ondreloTabIndex";      // int, focus position among siblings
const char* kTabProperty = "ondreloTab";        // int, tab number of a tab panel's page

// The match is exact and case-sensitive. The new widget has no parent yet, so the caller must give
// it one; an unknown kind yields null, on which Apply asserts and, with assertions off, skips the
// row.
QWidget* MakeControl(const QString& kind) {
    if (kind == u"BevelButton") return new BevelButton;
    if (kind == u"Label") return new Label;
    if (kind == u"TextField") return new TextField;
    if (kind == u"TextArea") return new TextArea;
    if (kind == u"MyTextArea") return new MyTextArea;
    if (kind == u"PopupMenu") return new PopupMenu;
    if (kind == u"Listbox") return new Listbox;
    if (kind == u"CheckBox") return new CheckBox;
    if (kind == u"RadioButton") return new RadioButton;
    if (kind == u"Canvas") return new Canvas;
    if (kind == u"Rectangle") return new Rectangle;
    if (kind == u"TabPanel") return new TabPanel;
    if (kind == u"GroupBox") return new GroupBox;
    if (kind == u"MyLine") return new MyStaticBasisTools::MyLine;
    return nullptr;
}

// The rectangle of a tab panel's pages inside the panel, as the panel's style lays it out.
QRect TabContentsRect(TabPanel* panel, const QSize& panelSize) {
    // Asks the style about the size passed in, not the panel's live geometry, so the answer fits
    // the design size even before the first layout. The size hint comes from the real tab bar, so
    // the panel needs its captions by then; bounding it keeps a bar with many tabs within the
    // panel.
    QStyleOptionTabWidgetFrame option;
    option.initFrom(panel);
    option.rect = QRect(QPoint(0, 0), panelSize);
    option.lineWidth = panel->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, panel);
    option.shape = QTabBar::RoundedNorth;
    option.tabBarSize = panel->tabBar()->sizeHint().boundedTo(panelSize);
    option.tabBarRect = panel->style()->subElementRect(QStyle::SE_TabWidgetTabBar, &option, panel);
    return panel->style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, panel);
}

// The order of the letters does not matter and other characters are ignored: LTR locks left, top
// and right and leaves the bottom edge free.
int Locks(const char* anchors) {
    const QString a = QString::fromLatin1(anchors);
    int locks = Anchors::LockNone;
    if (a == u"None") return locks;
    if (a.contains(u'L')) locks |= Anchors::LockLeft;
    if (a.contains(u'T')) locks |= Anchors::LockTop;
    if (a.contains(u'R')) locks |= Anchors::LockRight;
    if (a.contains(u'B')) locks |= Anchors::LockBottom;
    return locks;
}

QString LocalizedByKey(const QString& key, const QString& englishDefault) {
    // Splits at the first dot: WMain.SayTab4BBAddRecord becomes owner WMain and name
    // SayTab4BBAddRecord. The byte arrays are named locals because constData() points into them,
    // so they must live until the lookup returns.
    const QByteArray owner = key.section(u'.', 0, 0).toLatin1();
    const QByteArray name = key.section(u'.', 1).toLatin1();
    const QByteArray text = englishDefault.toUtf8();
    return LocalizedText(owner.constData(), name.constData(), text.constData());
}

// The words of a row's properties: "icon X" -> {"icon", "X"}.
QMap<QString, QString> Properties(const char* text) {
    QMap<QString, QString> map;
    for (const QString& word : QString::fromLatin1(text).split(u';', Qt::SkipEmptyParts)) {
        const QString w = word.trimmed();
        // Splitting at the first space stores a flag such as disabled with an empty value, so
        // flags must be tested with contains(), not by value. A word given twice keeps its last
        // value.
        map.insert(w.section(u' ', 0, 0), w.section(u' ', 1));
    }
    return map;
}

using ControlMaking::SetBold;
using ControlMaking::SetPointSize;

// A face for a button that shows an icon (not a face picture): the platform's bevel
// with the icon scaled to fit, centred in the room left of the caption.
QPixmap IconFace(BevelButton* button, const QPixmap& icon, int indent) {
    // Works from the button's present size, so the button has to be placed before its face is
    // drawn.
    const QSize size = button->size() - QSize(2, 2);
    if (size.isEmpty()) return QPixmap();
    QPixmap face(size);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = QRect(QPoint(0, 0), size);
    button->style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, button);
    if (!icon.isNull()) {
        const int room = indent > 8 ? indent : size.width();
        // A 140 x 22 button with indent 20 has a 138 x 20 face and a 16 x 16 box for the icon: a
        // 32 x 32 icon shrinks to 16 x 16 at (2, 2), while a 12 x 12 icon is not enlarged and sits
        // at (4, 4). With an indent of 8 or less the icon is centred on the whole face.
        const QSize fit = icon.size().scaled(QSize(room - 4, size.height() - 4), Qt::KeepAspectRatio).boundedTo(icon.size());
        const QRect target(QPoint((room - fit.width()) / 2, (size.height() - fit.height()) / 2), fit);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(target, icon);
    }
    return face;
}

// The order matters: font size and weight are set first because a centred indent is measured with
// the button's font, and the finished indent is then needed by IconFace.
void ApplyBevelButton(BevelButton* button, const QMap<QString, QString>& p) {
    if (!p.contains(QStringLiteral("systemsize"))) SetPointSize(button, 10);
    if (p.contains(QStringLiteral("bold"))) button->SetBold(true);
    int indent = p.value(QStringLiteral("indent"), QStringLiteral("0")).toInt();
    // Replaces an indent given in the row. A 60 pixel caption on a 140 pixel button gives (140 -
    // 60) / 2 = 40; a caption wider than the button would give a negative indent and is held at 0.
    if (p.contains(QStringLiteral("centred")))
        indent = qMax(0, (button->width() - button->fontMetrics().horizontalAdvance(button->text())) / 2);
    button->SetCaptionIndent(indent);
    if (p.contains(QStringLiteral("icon"))) {
        const QString name = p.value(QStringLiteral("icon"));
        const QPixmap picture = Artwork::Picture(name);
        // Button faces carry their size in the name; anything else is an icon on a bevel.
        button->SetFacePicture(name.startsWith(u"Button_") ? picture : IconFace(button, picture, indent));
    }
    // The check for an existing menu lets a row be applied again without replacing the menu and
    // losing its entries.
    if (p.contains(QStringLiteral("popup")) && !button->menu()) {
        auto* menu = new QMenu(button);
        menu->setObjectName(button->objectName() + QStringLiteral("Menu"));
        button->setMenu(menu);
    }
}

void ApplyLabel(Label* label, const QMap<QString, QString>& p) {
    // multiline wins over right: a row with both is wrapped and aligned to the top left.
    if (p.contains(QStringLiteral("multiline"))) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    } else if (p.contains(QStringLiteral("right"))) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else {
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Qt would otherwise guess from the text whether it is rich text and could interpret angle
    // brackets in a caption as markup.
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    const QColor colour(p.value(QStringLiteral("colour"), QStringLiteral("#000000")));
    palette.setColor(QPalette::WindowText, colour);
    // A colour of its own holds in every state (the format bar's grey labels are disabled).
    if (p.contains(QStringLiteral("colour"))) palette.setColor(QPalette::Disabled, QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAutoFillBackground(p.contains(QStringLiteral("opaque")));
}

void ApplyRectangle(Rectangle* rectangle, const QMap<QString, QString>& p) {
    QPalette palette = rectangle->palette();
    palette.setColor(QPalette::Window, QColor(p.value(QStringLiteral("fill"), QStringLiteral("#C8C8C8"))));
    palette.setColor(QPalette::WindowText, QColor(0xA0, 0xA0, 0xA0));
    rectangle->setPalette(palette);
    rectangle->setAutoFillBackground(true);
    rectangle->setLineWidth(1);
}

void ApplyListbox(Listbox* list, const QMap<QString, QString>& p) {
    SetPointSize(list, 11);
    QList<int> shares;
    for (const QString& s : p.value(QStringLiteral("columns")).split(u',', Qt::SkipEmptyParts)) shares << s.toInt();
    // Without a columns property the list gets one column over the full width.
    if (shares.isEmpty()) shares << 100;
    list->setColumnCount(int(shares.size()));
    list->verticalHeader()->hide();
    list->horizontalHeader()->setVisible(p.contains(QStringLiteral("heading")));
    list->horizontalHeader()->setSectionResizeMode(p.contains(QStringLiteral("resizable")) ? QHeaderView::Interactive
                                                                                            : QHeaderView::Fixed);
    list->horizontalHeader()->setStretchLastSection(true);
    // Before the first layout the viewport may not have its real size yet; at 50 pixels or less
    // the list's own width less 2 is used instead.
    const int width = list->viewport()->width() > 50 ? list->viewport()->width() : list->width() - 2;
    // Shares are percentages, rounded down: 5,20,75 at a width of 900 gives 45, 180 and 675. The
    // stretched last section takes up what rounding leaves over.
    for (int c = 0; c < shares.size(); ++c) list->setColumnWidth(c, width * shares[c] / 100);
    list->setShowGrid(p.contains(QStringLiteral("vgrid")));
    list->setGridStyle(Qt::DotLine);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(p.contains(QStringLiteral("multiselect")) || p.contains(QStringLiteral("optionalselection"))
                               ? QAbstractItemView::ExtendedSelection
                               : QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setWordWrap(false);
}

void ApplyTextArea(TextArea* area, const QMap<QString, QString>& p) {
    QFont courier(QStringLiteral("Courier"));
    courier.setStyleHint(QFont::Monospace);
    area->setFont(courier);
    area->setReadOnly(p.contains(QStringLiteral("readonly")));
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The Tab key moves on to the next control instead of typing a tab character, so the area does
    // not hold up the chain built by ApplyFocusOrder.
    area->setTabChangesFocus(true);
}

void ApplyTexts(QWidget* control, const ControlSpec& info) {
    const QString text = LayoutTable::TextOf(info);
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    } else if (auto* panel = qobject_cast<TabPanel*>(control)) {
        const QStringList captions = text.split(u'\r');
        // Only missing pages are added, so applying the row again keeps the existing pages with
        // their controls and just renames the tabs. An empty text still splits into one empty
        // caption and so asks for one page.
        while (panel->count() < captions.size()) {
            auto* page = new QWidget(panel);
            page->setObjectName(control->objectName() + QStringLiteral("Tab%1").arg(panel->count() + 1));
            // count() is read before addTab, so the numbers start at 1, as in the Panel:N
            // notation. ContainerDesignRect recognises a tab page by this property.
            page->setProperty(kTabProperty, panel->count() + 1);
            panel->addTab(page, QString());
        }
        for (int t = 0; t < captions.size(); ++t) panel->setTabText(t, captions[t]);
        panel->setCurrentIndex(0);
    }
}
}  // namespace

namespace LayoutTable {
namespace {
// One list for all Apply calls, so a row can wait from one table to the next. It holds copies of
// the rows, and a row stays in it until its parent is placed.
QList<ControlSpec>& Pending() {
    static QList<ControlSpec> pending;
    return pending;
}

// The design rectangle of a container that no table row placed: a page, a tab of a
// tab panel, or the window's contents.
QRect ContainerDesignRect(WMain* window, QWidget* container) {
    if (!container) return QRect();
    if (const QRect own = DesignRect(container); own.isValid()) return own;
    if (container == window->centralWidget()) return QRect(QPoint(0, 0), WMain::DesignSize());
    for (int page = 1; page <= 9; ++page)
        if (container == window->Page(page)) return PageDesignRect();
    TabPanel* panel = nullptr;
    // QTabWidget keeps its pages in an inner stacked widget, so the panel is not the page's direct
    // parent and has to be searched for upwards.
    for (QWidget* up = container->parentWidget(); up; up = up->parentWidget())
        if ((panel = qobject_cast<TabPanel*>(up))) break;
    if (panel && container->property(kTabProperty).isValid()) {
        const QRect panelRect = ContainerDesignRect(window, panel);
        if (panelRect.isValid()) return TabContentsRect(panel, panelRect.size()).translated(panelRect.topLeft());
    }
    return QRect();
}
}  // namespace

// A row at 20, 22 therefore lands at 0, 0 of its page, and a right edge of 930 or a bottom edge of
// 588 is flush with the page.
QRect PageDesignRect() { return QRect(20, 22, 910, 566); }

QRect DesignRect(const QWidget* control) {
    // A missing property converts to a default QRect, which is invalid; that is how the functions
    // here tell an unplaced control from a placed one.
    return control ? control->property(kDesignRect).toRect() : QRect();
}

void HideUnplacedControls(WMain* window) {
    for (const QString& name : WMain::RosterNames()) {
        auto* control = qobject_cast<QWidget*>(window->Lookup(name));
        if (control && window->PageOf(control) > 0 && !DesignRect(control).isValid()) control->hide();
    }
}

QString TextOf(const ControlSpec& info) {
    const QString keys = QString::fromLatin1(info.textKey);
    const QString defaults = QString::fromUtf8(info.text);
    if (keys.isEmpty()) return QString();
    const QStringList keyList = keys.split(u'|');
    const QStringList defaultList = defaults.split(u'\r');
    QStringList texts;
    // value(i) gives an empty default when there are fewer defaults than keys, so the lists may
    // differ in length without an out-of-range access.
    for (int i = 0; i < keyList.size(); ++i) texts << LocalizedByKey(keyList[i], defaultList.value(i));
    QString text = texts.join(u'\r');
    // In the window's label texts a doubled ampersand stands for one.
    if (QString::fromLatin1(info.kind) == u"Label") text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return text;
}

void Apply(WMain* window, const QList<ControlSpec>& table) {
    for (const ControlSpec& info : table) {
        const QString name = QString::fromLatin1(info.name);
        const QString parentName = QString::fromLatin1(info.parent);
        QWidget* parent = nullptr;
        QRect parentRect;  // the parent's design rectangle in window coordinates
        if (parentName == u"window") {
            parent = window->centralWidget();
            parentRect = QRect(QPoint(0, 0), WMain::DesignSize());
        } else if (parentName.startsWith(u"page ")) {
            parent = window->Page(parentName.mid(5).toInt());
            parentRect = PageDesignRect();
        } else if (parentName.contains(u':')) {
            auto* panel = qobject_cast<TabPanel*>(window->Lookup(parentName.section(u':', 0, 0)));
            parent = WMain::Tab(panel, parentName.section(u':', 1).toInt());
            if (panel) {
                // The panel must have been placed already: its recorded rectangle is the base for
                // everything on its tabs.
                const QRect panelRect = DesignRect(panel);
                parentRect = TabContentsRect(panel, panelRect.size()).translated(panelRect.topLeft());
            }
        } else {
            parent = qobject_cast<QWidget*>(window->Lookup(parentName));
            parentRect = DesignRect(parent);
            if (parent && !parentRect.isValid()) {
                // The parent belongs to a table applied later: lie on the parent's own
                // container until then, and move onto the parent when it is placed.
                Pending().append(info);
                parent = parent->parentWidget();
                parentRect = ContainerDesignRect(window, parent);
            }
        }
        Q_ASSERT_X(parent && parentRect.isValid(), "LayoutTable::Apply", info.name);
        // With assertions off, a row without a usable parent is skipped and the rest of the table
        // is still applied.
        if (!parent || !parentRect.isValid()) continue;

        auto* control = qobject_cast<QWidget*>(window->Lookup(name));
        if (!control) {
            control = MakeControl(QString::fromLatin1(info.kind));
            Q_ASSERT_X(control, "LayoutTable::Apply: unknown kind", info.kind);
            if (!control) continue;
            control->setParent(parent);
            // Registering makes the new control available to Lookup, so later rows can name it as
            // their parent.
            window->Register(name, control);
        } else if (control->parentWidget() != parent) {
            // Qt hides a widget when its parent changes, hence the show() that follows.
            control->setParent(parent);
            control->show();
        }
        // Must be recorded before the waiting rows are applied below, since they take this
        // rectangle as their parent's.
        control->setProperty(kDesignRect, info.geometry);
        control->setProperty(kTabIndex, info.tabIndex);
        // Window coordinates become parent coordinates by subtraction: a button at 20, 210 on a
        // page that starts at 20, 22 goes to 0, 188. The anchors are given the parent's design
        // size, to match.
        Anchors::Place(control, info.geometry.translated(-parentRect.topLeft()), Locks(info.anchors),
                       parentRect.size());
        // Stacking follows table order: of two overlapping siblings, the one applied later lies on
        // top.
        control->raise();

        // Texts first, then the properties (the captions decide a centred caption's indent).
        ApplyTexts(control, info);
        const QMap<QString, QString> p = Properties(info.properties);
        if (p.contains(QStringLiteral("size"))) SetPointSize(control, p.value(QStringLiteral("size")).toInt());
        if (p.contains(QStringLiteral("bold")) && !qobject_cast<BevelButton*>(control)) SetBold(control, true);
        if (auto* button = qobject_cast<BevelButton*>(control)) ApplyBevelButton(button, p);
        else if (auto* label = qobject_cast<Label*>(control)) ApplyLabel(label, p);
        else if (auto* rectangle = qobject_cast<Rectangle*>(control)) ApplyRectangle(rectangle, p);
        else if (auto* list = qobject_cast<Listbox*>(control)) ApplyListbox(list, p);
        else if (auto* area = qobject_cast<TextArea*>(control)) ApplyTextArea(area, p);
        // Set on each pass, so applying a table again returns its controls to their starting
        // state, whatever has enabled or disabled them since.
        control->setEnabled(!p.contains(QStringLiteral("disabled")));

        // Rows that waited for this control as their parent.
        QList<ControlSpec> waiting;
        // Walking backwards keeps the remaining indexes right after removeAt, and prepend restores
        // the original order. The rows leave the pending list before the nested Apply, which works
        // on that same list.
        for (qsizetype i = Pending().size() - 1; i >= 0; --i) {
            if (QString::fromLatin1(Pending()[i].parent) == name && Pending()[i].name != info.name) {
                waiting.prepend(Pending()[i]);
                Pending().removeAt(i);
            }
        }
        // The whole row runs again. This time the parent has a valid design rectangle, so the
        // control moves from its temporary container onto the parent.
        if (!waiting.isEmpty()) Apply(window, waiting);
    }
}

void ApplyFocusOrder(WMain* window) {
    QMap<QWidget*, QMap<int, QWidget*>> byParent;
    const auto controls = window->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        const QVariant index = control->property(kTabIndex);
        // Skips unplaced controls, rows with index -1 and controls that take no focus. Disabled
        // controls stay in the chain, so it still holds once they are enabled.
        if (!index.isValid() || index.toInt() < 0 || control->focusPolicy() == Qt::NoFocus) continue;
        // The inner map sorts by index and holds one control per index, so focusable siblings need
        // distinct numbers.
        byParent[control->parentWidget()].insert(index.toInt(), control);
    }
    for (const auto& siblings : std::as_const(byParent)) {
        QWidget* previous = nullptr;
        for (QWidget* control : siblings) {
            // Indexes 0, 1, 2 and 7 give the links 0 to 1, 1 to 2 and 2 to 7; only their order
            // counts. No link is made between controls of different parents.
            if (previous) QWidget::setTabOrder(previous, control);
            previous = control;
        }
    }
}
}  // namespace LayoutTable
