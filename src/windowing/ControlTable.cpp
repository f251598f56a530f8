#include "windowing/ControlTable.h"

#include "widgets/ControlMaking.h"
#include "widgets/MyStaticBasisTools.h"
#include "widgets/MyTextArea.h"
#include "widgets/ShownTexts.h"

#include "platform/Localized.h"
#include "windowing/Anchors.h"
#include "widgets/Artwork.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QMap>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
const char* kDesignRect = "ondreloDesignRect";  // QRect, window coordinates
const char* kTabIndex = "ondreloTabIndex";      // int, focus position among siblings
const char* kTabProperty = "ondreloTab";        // int, tab number of a tab panel's page

QWidget* MakeControl(const QString& kind) {
    if (kind == u"BevelButton") return new BevelButton;
    if (kind == u"Label") return new Label;
    if (kind == u"TextField") return new TextField;
    if (kind == u"TextArea") return new TextArea;
    if (kind == u"MyTextArea") return new MyTextArea;
    if (kind == u"PopupMenu") {
        auto* menu = new PopupMenu;
        ClosedEntry::Elide(menu);
        return menu;
    }
    if (kind == u"Listbox") return new Listbox;
    if (kind == u"ModelListbox") return new ModelListbox;
    if (kind == u"CheckBox") return new CheckBox;
    if (kind == u"RadioButton") return new RadioButton;
    if (kind == u"Canvas") return new Canvas;
    if (kind == u"Rectangle") return new Rectangle;
    if (kind == u"TabPanel") return new TabPanel;
    if (kind == u"GroupBox") return new GroupBox;
    if (kind == u"MyLine") return new MyStaticBasisTools::MyLine;
    if (kind == u"MyProgressBar") return new MyStaticBasisTools::MyProgressBar;
    if (kind == u"PagePanel") return new PagePanel;
    return nullptr;
}

// The rectangle of a tab panel's pages inside the panel, as the panel's style lays it out.
QRect TabContentsRect(TabPanel* panel, const QSize& panelSize) {
    QStyleOptionTabWidgetFrame option;
    option.initFrom(panel);
    option.rect = QRect(QPoint(0, 0), panelSize);
    option.lineWidth = panel->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, panel);
    option.shape = QTabBar::RoundedNorth;
    option.tabBarSize = panel->tabBar()->sizeHint().boundedTo(panelSize);
    option.tabBarRect = panel->style()->subElementRect(QStyle::SE_TabWidgetTabBar, &option, panel);
    return panel->style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, panel);
}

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
        map.insert(w.section(u' ', 0, 0), w.section(u' ', 1));
    }
    return map;
}

using ControlMaking::SetBold;
using ControlMaking::SetPointSize;

// A face for a button that shows an icon (not a face picture): the platform's bevel
// with the icon scaled to fit, centred in the room left of the caption.
QPixmap IconFace(BevelButton* button, const QPixmap& icon, int indent) {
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
        const QSize fit = icon.size().scaled(QSize(room - 4, size.height() - 4), Qt::KeepAspectRatio).boundedTo(icon.size());
        const QRect target(QPoint((room - fit.width()) / 2, (size.height() - fit.height()) / 2), fit);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(target, icon);
    }
    return face;
}

void ApplyBevelButton(BevelButton* button, const QMap<QString, QString>& p) {
    if (!p.contains(QStringLiteral("systemsize"))) SetPointSize(button, 10);
    if (p.contains(QStringLiteral("bold"))) button->SetBold(true);
    int indent = p.value(QStringLiteral("indent"), QStringLiteral("0")).toInt();
    if (p.contains(QStringLiteral("centred"))) {
        // A menu button drawn by the platform shows its arrow at the right: the caption
        // is centred in the room left of it, with a small gap to the arrow.
        const bool arrow = p.contains(QStringLiteral("popup")) && !p.contains(QStringLiteral("face")) &&
                           !p.contains(QStringLiteral("icon"));
        const int room =
            button->width() - (arrow ? button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, button) + 2 : 0);
        indent = qMax(0, (room - button->fontMetrics().horizontalAdvance(button->text())) / 2);
    }
    button->SetCaptionIndent(indent);
    if (p.contains(QStringLiteral("face"))) button->SetFacePicture(Artwork::Picture(p.value(QStringLiteral("face"))));
    if (p.contains(QStringLiteral("icon"))) {
        const QString name = p.value(QStringLiteral("icon"));
        const QPixmap picture = Artwork::Picture(name);
        // Button faces carry their size in the name; anything else is an icon on a bevel.
        button->SetFacePicture(name.startsWith(u"Button_") ? picture : IconFace(button, picture, indent));
    }
    if (p.contains(QStringLiteral("fit"))) {
        // A caption that its language makes too long for its indent is centred on the face
        // instead (the face is drawn one pixel in, its edge three pixels wide).
        const QPixmap face = button->FacePicture();
        const int room = face.isNull() ? button->width() : qMin(button->width(), face.width() - 2);
        const int advance = button->fontMetrics().horizontalAdvance(button->text());
        if (indent + advance > room) button->SetCaptionIndent(qMax(0, (room - advance) / 2));
    }
    if (p.contains(QStringLiteral("popup")) && !button->menu()) {
        auto* menu = new QMenu(button);
        menu->setObjectName(button->objectName() + QStringLiteral("Menu"));
        button->setMenu(menu);
    }
}

void ApplyLabel(Label* label, const QMap<QString, QString>& p) {
    const bool multiline = p.contains(QStringLiteral("multiline"));
    if (multiline || p.contains(QStringLiteral("wrap"))) label->setWordWrap(true);
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (p.contains(QStringLiteral("centred"))) horizontal = Qt::AlignHCenter;
    else if (!multiline && p.contains(QStringLiteral("right"))) horizontal = Qt::AlignRight;
    const Qt::Alignment vertical = multiline || p.contains(QStringLiteral("top")) ? Qt::AlignTop : Qt::AlignVCenter;
    label->setAlignment(horizontal | vertical);
    label->setTextFormat(Qt::PlainText);
    if (p.contains(QStringLiteral("selectable"))) {
        // Qt gives a label that can be selected by keyboard the focus a click gives it.
        Qt::TextInteractionFlags flags = Qt::TextSelectableByMouse;
        if (p.value(QStringLiteral("selectable")) == u"keyboard") flags |= Qt::TextSelectableByKeyboard;
        label->setTextInteractionFlags(flags);
    }
    QPalette palette = label->palette();
    const QColor colour(p.value(QStringLiteral("colour"), QStringLiteral("#000000")));
    palette.setColor(QPalette::WindowText, colour);
    // A colour of its own holds in every state (the format bar's grey labels are disabled).
    if (p.contains(QStringLiteral("colour"))) palette.setColor(QPalette::Disabled, QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAutoFillBackground(p.contains(QStringLiteral("opaque")));
}

void ApplyTextField(TextField* field, const QMap<QString, QString>& p) {
    if (p.contains(QStringLiteral("password"))) {
        field->setEchoMode(QLineEdit::Password);
        field->setMaxLength(32767);
        ControlMaking::SetBackgroundColour(field, QColor(255, 255, 255));
    }
    if (p.contains(QStringLiteral("readonly"))) field->setReadOnly(true);
    if (p.contains(QStringLiteral("monospace"))) {
        QFont font = field->font();
        font.setFamily(QStringLiteral("Courier"));
        font.setStyleHint(QFont::Monospace);
        field->setFont(font);
    }
}

void ApplyCanvas(Canvas* canvas, const QMap<QString, QString>& p) {
    if (!p.contains(QStringLiteral("picture"))) return;
    // The picture is looked up at each paint, like every other artwork.
    const QString name = p.value(QStringLiteral("picture"));
    if (p.contains(QStringLiteral("centred"))) {
        canvas->SetPaintHandler([name](Canvas* c, QPainter& painter) {
            const QPixmap picture = Artwork::Picture(name);
            if (picture.isNull()) return;
            const int x = int(std::lround((c->width() - picture.width()) / 2.0));
            const int y = int(std::lround((c->height() - picture.height()) / 2.0));
            painter.drawPixmap(x, y, picture);
        });
    } else {
        canvas->SetPaintHandler([name](Canvas* c, QPainter& painter) {
            PaintPictureScaled(painter, Artwork::Picture(name), c->rect());
        });
    }
}

void ApplyLine(MyStaticBasisTools::MyLine* line, const QMap<QString, QString>& p) {
    if (!p.contains(QStringLiteral("vertical"))) return;
    line->Direction = QStringLiteral("Vertical");
    line->Apply();
}

void ApplyRectangle(Rectangle* rectangle, const QMap<QString, QString>& p) {
    QPalette palette = rectangle->palette();
    palette.setColor(QPalette::Window, QColor(p.value(QStringLiteral("fill"), QStringLiteral("#C8C8C8"))));
    palette.setColor(QPalette::WindowText, QColor(0xA0, 0xA0, 0xA0));
    rectangle->setPalette(palette);
    rectangle->setAutoFillBackground(true);
    rectangle->setLineWidth(1);
}

// Keeps a list's columns in proportion when its width changes: each column scales with
// the viewport, so added width is shared out instead of all going to the last column
// (and a column the user widened keeps its share). The shares are kept as fractions of
// the width: scaled from the widths themselves, a list laid out for a moment at a few
// pixels (while its window is hidden or first arranged) would come back with every
// column at the header's least size.
class ColumnProportions : public QObject {
public:
    // shares: each column's part of width (the last column stretches to the rest), as
    // the list's columns now stand.
    ColumnProportions(QTableView* list, int width, std::vector<double> shares)
        : QObject(list), m_list(list), m_base(width), m_shares(std::move(shares)) {
        setObjectName(QStringLiteral("ColumnProportions"));
        for (int c = 0; c < int(m_shares.size()); ++c) m_set.push_back(m_list->columnWidth(c));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && watched == m_list->viewport()) {
            const int after = static_cast<QResizeEvent*>(event)->size().width();
            if (m_base > 50 && after > 50 && after != m_base) Scale(after);
        }
        return false;
    }

private:
    void Scale(int after) {
        const int columns = m_list->horizontalHeader()->count() - 1;  // all but the last
        m_shares.resize(std::max<std::size_t>(m_shares.size(), std::size_t(std::max(0, columns))), 0.0);
        m_set.resize(m_shares.size(), -1);
        for (int c = 0; c < columns; ++c) {
            // A width that is not the one set here was set since, by the user or the list's
            // owner: it is that column's share from now on.
            if (m_list->columnWidth(c) != m_set[c]) m_shares[c] = double(m_list->columnWidth(c)) / m_base;
            m_list->setColumnWidth(c, int(std::lround(m_shares[c] * after)));
            m_set[c] = m_list->columnWidth(c);
        }
        m_base = after;
    }

    QTableView* m_list;
    int m_base;
    std::vector<double> m_shares;
    std::vector<int> m_set;  // the widths as set here last
};

// A Listbox or a ModelListbox.
template <class List>
void ApplyListbox(List* list, const QMap<QString, QString>& p) {
    SetPointSize(list, 11);
    QList<int> shares;
    for (const QString& s : p.value(QStringLiteral("columns")).split(u',', Qt::SkipEmptyParts)) shares << s.toInt();
    if (shares.isEmpty()) shares << 100;
    list->setColumnCount(int(shares.size()));
    list->verticalHeader()->hide();
    list->horizontalHeader()->setVisible(p.contains(QStringLiteral("heading")));
    list->horizontalHeader()->setSectionResizeMode(p.contains(QStringLiteral("resizable")) ? QHeaderView::Interactive
                                                                                            : QHeaderView::Fixed);
    list->horizontalHeader()->setStretchLastSection(true);
    const int width = list->viewport()->width() > 50 ? list->viewport()->width() : list->width() - 2;
    std::vector<double> parts;
    for (int c = 0; c < shares.size(); ++c) {
        list->setColumnWidth(c, width * shares[c] / 100);
        parts.push_back(shares[c] / 100.0);
    }
    delete list->template findChild<QObject*>(QStringLiteral("ColumnProportions"), Qt::FindDirectChildrenOnly);
    list->viewport()->installEventFilter(new ColumnProportions(list, width, std::move(parts)));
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
    if (const int rows = p.value(QStringLiteral("rows")).toInt(); rows > 0) {
        // A short list shows whole rows: the style's default height would cut the last.
        QHeaderView* header = list->verticalHeader();
        header->setMinimumSectionSize(1);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setDefaultSectionSize(qMax(1, (list->height() - 2 * list->frameWidth()) / rows));
    }
}

void ApplyTextArea(TextArea* area, const QMap<QString, QString>& p) {
    // Courier at the size the row gives (points, size), else at the default size.
    QFont courier = area->font();
    if (!p.contains(QStringLiteral("points")) && !p.contains(QStringLiteral("size"))) courier = QFont();
    courier.setFamily(QStringLiteral("Courier"));
    courier.setStyleHint(QFont::Monospace);
    area->setFont(courier);
    area->setReadOnly(p.contains(QStringLiteral("readonly")));
    if (p.contains(QStringLiteral("colour")) || p.contains(QStringLiteral("fill"))) {
        QPalette palette = area->palette();
        if (p.contains(QStringLiteral("fill"))) palette.setColor(QPalette::Base, QColor(p.value(QStringLiteral("fill"))));
        if (p.contains(QStringLiteral("colour"))) {
            const QColor colour(p.value(QStringLiteral("colour")));
            palette.setColor(QPalette::Text, colour);
            area->setTextColor(colour);  // the colour of text written later
        }
        area->setPalette(palette);
    }
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setTabChangesFocus(true);
}

void ApplyTexts(QWidget* control, const ControlSpec& info) {
    const QString text = ControlTable::TextOf(info);
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    } else if (auto* panel = qobject_cast<TabPanel*>(control)) {
        const QStringList captions = text.split(u'\r');
        while (panel->count() < captions.size()) {
            auto* page = new QWidget(panel);
            page->setObjectName(control->objectName() + QStringLiteral("Tab%1").arg(panel->count() + 1));
            page->setProperty(kTabProperty, panel->count() + 1);
            panel->addTab(page, QString());
        }
        for (int t = 0; t < captions.size(); ++t) panel->setTabText(t, captions[t]);
        panel->setCurrentIndex(0);
    }
}
}  // namespace

// --- ControlRegistry -------------------------------------------------------------

ControlRegistry::ControlRegistry(QWidget* root, QSize designSize) : m_root(root), m_designSize(designSize) {}

void ControlRegistry::Register(const QString& name, QObject* object) {
    object->setObjectName(name);
    if (!m_objects.contains(name)) m_order.append(name);
    m_objects.insert(name, object);
}

void ControlRegistry::AddContainer(const QString& name, QWidget* widget, const QRect& designRect) {
    m_containers.insert(name, {widget, designRect});
}

QWidget* ControlRegistry::Container(const QString& name, QRect* designRect) const {
    const auto it = m_containers.constFind(name);
    if (it == m_containers.constEnd()) return nullptr;
    if (designRect) *designRect = it->second;
    return it->first;
}

QRect ControlRegistry::ContainerRect(const QWidget* widget) const {
    if (widget == m_root) return QRect(QPoint(0, 0), m_designSize);
    for (const auto& entry : m_containers)
        if (entry.first == widget) return entry.second;
    return QRect();
}

namespace ControlTable {
namespace {
// The design rectangle of a container that no table row placed: a named container,
// a tab of a tab panel, or the root.
QRect ContainerDesignRect(const ControlRegistry& registry, QWidget* container) {
    if (!container) return QRect();
    if (const QRect own = DesignRect(container); own.isValid()) return own;
    if (const QRect named = registry.ContainerRect(container); named.isValid()) return named;
    TabPanel* panel = nullptr;
    for (QWidget* up = container->parentWidget(); up; up = up->parentWidget())
        if ((panel = qobject_cast<TabPanel*>(up))) break;
    if (panel && container->property(kTabProperty).isValid()) {
        const QRect panelRect = ContainerDesignRect(registry, panel);
        if (panelRect.isValid()) return TabContentsRect(panel, panelRect.size()).translated(panelRect.topLeft());
    }
    return QRect();
}

QWidget* TabOfPanel(TabPanel* panel, int tab) {
    if (!panel || tab < 1 || tab > panel->count()) return nullptr;
    return panel->widget(tab - 1);
}

// The widget a row names as its parent, and that parent's design rectangle.
QWidget* ParentOf(ControlRegistry& registry, const QString& parentName, QRect& parentRect) {
    if (parentName == u"window") {
        parentRect = QRect(QPoint(0, 0), registry.DesignSize());
        return registry.Root();
    }
    if (QWidget* named = registry.Container(parentName, &parentRect)) return named;
    if (parentName.contains(u':')) {
        auto* panel = registry.Find<TabPanel>(parentName.section(u':', 0, 0));
        if (panel) {
            const QRect panelRect = DesignRect(panel);
            parentRect = TabContentsRect(panel, panelRect.size()).translated(panelRect.topLeft());
        }
        return TabOfPanel(panel, parentName.section(u':', 1).toInt());
    }
    auto* parent = registry.Find<QWidget>(parentName);
    parentRect = DesignRect(parent);
    return parent;
}

void PlaceRows(ControlRegistry& registry, const QList<ControlSpec>& table, QList<ControlSpec>& pending) {
    for (const ControlSpec& info : table) {
        const QString name = QString::fromLatin1(info.name);
        auto* control = registry.Find<QWidget>(name);
        QRect parentRect;  // the parent's design rectangle in window coordinates
        QWidget* parent = ParentOf(registry, QString::fromLatin1(info.parent), parentRect);
        Q_ASSERT_X(parent, "ControlTable::Apply: no parent", info.name);
        if (!parent || !control) continue;

        if (!info.geometry.isValid()) {
            // A control that no layout places yet lies on its container, out of sight.
            control->setParent(parent);
            control->hide();
            continue;
        }
        if (!parentRect.isValid()) {
            // The parent is placed by a later row: lie on the parent's own container
            // until then, and move onto the parent when it is placed.
            pending.append(info);
            parent = parent->parentWidget();
            parentRect = ContainerDesignRect(registry, parent);
        }
        Q_ASSERT_X(parentRect.isValid(), "ControlTable::Apply: parent not placed", info.name);
        if (!parentRect.isValid()) continue;

        if (control->parentWidget() != parent) control->setParent(parent);
        control->show();
        control->setProperty(kDesignRect, info.geometry);
        control->setProperty(kTabIndex, info.tabIndex);
        Anchors::Place(control, info.geometry.translated(-parentRect.topLeft()), Locks(info.anchors),
                       parentRect.size());
        control->raise();

        // Texts first, then the properties (the captions decide a centred caption's indent).
        ApplyTexts(control, info);
        const QMap<QString, QString> p = Properties(info.properties);
        if (p.contains(QStringLiteral("size"))) SetPointSize(control, p.value(QStringLiteral("size")).toInt());
        if (p.contains(QStringLiteral("points"))) {
            QFont font = control->font();
            font.setPointSize(p.value(QStringLiteral("points")).toInt());
            control->setFont(font);
        }
        if (p.contains(QStringLiteral("bold")) && !qobject_cast<BevelButton*>(control)) SetBold(control, true);
        if (auto* button = qobject_cast<BevelButton*>(control)) ApplyBevelButton(button, p);
        else if (auto* label = qobject_cast<Label*>(control)) ApplyLabel(label, p);
        else if (auto* rectangle = qobject_cast<Rectangle*>(control)) ApplyRectangle(rectangle, p);
        else if (auto* list = qobject_cast<Listbox*>(control)) ApplyListbox(list, p);
        else if (auto* view = qobject_cast<ModelListbox*>(control)) ApplyListbox(view, p);
        else if (auto* area = qobject_cast<TextArea*>(control)) ApplyTextArea(area, p);
        else if (auto* canvas = qobject_cast<Canvas*>(control)) ApplyCanvas(canvas, p);
        else if (auto* field = qobject_cast<TextField*>(control)) ApplyTextField(field, p);
        else if (auto* line = qobject_cast<MyStaticBasisTools::MyLine*>(control)) ApplyLine(line, p);
        else if (auto* box = qobject_cast<CheckBox*>(control); box && p.contains(QStringLiteral("checked"))) box->setChecked(true);
        control->setEnabled(!p.contains(QStringLiteral("disabled")));
        if (p.contains(QStringLiteral("hidden"))) control->hide();

        // Rows that waited for this control as their parent.
        QList<ControlSpec> waiting;
        for (qsizetype i = pending.size() - 1; i >= 0; --i) {
            if (QString::fromLatin1(pending[i].parent) == name && pending[i].name != info.name) {
                waiting.prepend(pending[i]);
                pending.removeAt(i);
            }
        }
        if (!waiting.isEmpty()) PlaceRows(registry, waiting, pending);
    }
}
}  // namespace

QRect DesignRect(const QWidget* control) {
    return control ? control->property(kDesignRect).toRect() : QRect();
}

QString TextOf(const ControlSpec& info) {
    const QString keys = QString::fromLatin1(info.textKey);
    const QString defaults = QString::fromUtf8(info.text);
    if (keys.isEmpty()) return QString();
    const QStringList keyList = keys.split(u'|');
    const QStringList defaultList = defaults.split(u'\r');
    QStringList texts;
    for (int i = 0; i < keyList.size(); ++i) texts << LocalizedByKey(keyList[i], defaultList.value(i));
    QString text = texts.join(u'\r');
    if (QString::fromLatin1(info.kind) == u"Label") return LabelCaption(text);
    return text;
}

void Apply(ControlRegistry& registry, const QList<ControlSpec>& table) {
    // Every control of the table exists before any is placed, so a row may name a
    // control of a later row as its parent.
    for (const ControlSpec& info : table) {
        const QString name = QString::fromLatin1(info.name);
        if (registry.Lookup(name)) continue;
        QWidget* control = MakeControl(QString::fromLatin1(info.kind));
        Q_ASSERT_X(control, "ControlTable::Apply: unknown kind", info.kind);
        if (!control) continue;
        control->setParent(registry.Root());
        control->hide();
        registry.Register(name, control);
        if (auto* panel = qobject_cast<TabPanel*>(control)) {
            // A tab panel has as many tabs as its row has captions.
            const int tabs = qMax(1, int(QString::fromUtf8(info.text).count(u'\r')) + 1);
            for (int tab = 1; tab <= tabs; ++tab) {
                auto* widget = new QWidget(panel);
                widget->setObjectName(name + QStringLiteral("Tab%1").arg(tab));
                widget->setProperty(kTabProperty, tab);
                panel->addTab(widget, QString());
            }
        } else if (auto* stack = qobject_cast<PagePanel*>(control)) {
            // A page panel has the pages its row's properties count (none without); each is
            // a container ("PPContents:3") that fills the panel.
            const int pages = Properties(info.properties).value(QStringLiteral("pages")).toInt();
            for (int page = 1; page <= pages; ++page) {
                auto* widget = new QWidget(stack);
                widget->setObjectName(name + QStringLiteral("Page%1").arg(page));
                stack->addWidget(widget);
                registry.AddContainer(name + QStringLiteral(":%1").arg(page), widget, info.geometry);
            }
        }
    }
    // Controls that no layout places go onto their containers first, so that a placed
    // control whose parent is one of them lies on that container.
    QList<ControlSpec> unplaced, placed, pending;
    for (const ControlSpec& info : table) (info.geometry.isValid() ? placed : unplaced).append(info);
    PlaceRows(registry, unplaced, pending);
    // A row whose parent is never placed keeps its place on the parent's container.
    PlaceRows(registry, placed, pending);
}

QList<ControlSpec> Fragment(const QList<ControlSpec>& fragment, const char* parent, int tabBase) {
    QList<ControlSpec> rows = fragment;
    for (ControlSpec& row : rows) {
        if (qstrcmp(row.parent, "window") != 0) continue;
        row.parent = parent;
        if (row.tabIndex >= 0) row.tabIndex += tabBase;
    }
    return rows;
}

void ApplyFragment(ControlRegistry& registry, const QList<ControlSpec>& fragment, const char* parent, int tabBase) {
    Apply(registry, Fragment(fragment, parent, tabBase));
}

void ApplyFocusOrder(QWidget* window) {
    QMap<QWidget*, QMap<int, QWidget*>> byParent;
    const auto controls = window->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        const QVariant index = control->property(kTabIndex);
        if (!index.isValid() || index.toInt() < 0 || control->focusPolicy() == Qt::NoFocus) continue;
        byParent[control->parentWidget()].insert(index.toInt(), control);
    }
    for (const auto& siblings : std::as_const(byParent)) {
        QWidget* previous = nullptr;
        for (QWidget* control : siblings) {
            if (previous) QWidget::setTabOrder(previous, control);
            previous = control;
        }
    }
}

void ForEachControl(const ControlRegistry& registry, const QList<ControlSpec>& table,
                    const std::function<void(const ControlSpec& row, QWidget* control)>& visit) {
    for (const ControlSpec& row : table)
        if (auto* control = registry.Find<QWidget>(QString::fromLatin1(row.name))) visit(row, control);
}

}  // namespace ControlTable
