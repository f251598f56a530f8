// Every caption of every window fits its box, in English and in German: a label's or a
// button's text measured with the control's own font is no wider (and, when it wraps,
// no taller) than the room the control gives it, so nothing is cut off or elided. The walk
// covers every window the program has; a new window belongs in the list below. The same
// walk sees that every button without a caption shows a symbol on its face.
#include "activity/WThreadInformation.h"
#include "contentwindows/WConditionalStatementTool.h"
#include "contentwindows/WPreviewHTML.h"
#include "contentwindows/WPrintMailing.h"
#include "contentwindows/WValidateLinks.h"
#include "dialogs/WAboutMe.h"
#include "dialogs/WAppQuitConfirmation.h"
#include "dialogs/WConfigAddDomain.h"
#include "dialogs/WConnectionTestErrorOutput.h"
#include "dialogs/WFeatureRequiresConfiguration.h"
#include "dialogs/WGenericDialogues.h"
#include "dialogs/WImportTestRunResults.h"
#include "dialogs/WSoftwareErrorMessage.h"
#include "healthreport/WSoftwareHealthReport.h"
#include "mainwindow/WMain.h"
#include "password/WGetPassword.h"
#include "password/WPasswordTool.h"
#include "password/WSetPassword.h"
#include "platform/Localized.h"
#include "platform/gui/ControlTable.h"
#include "preferences/WManageConfiguration.h"
#include "support/TestHome.h"
#include "widgets/Artwork.h"
#include "widgets/Controls.h"

#include <QApplication>
#include <QTextDocument>
#include <QtTest>

#include <functional>

namespace {
// What does not fit, one line per control ("" when everything fits).
QStringList Misfits(QWidget* window) {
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
            if (text.isEmpty() || label->textFormat() == Qt::RichText || Qt::mightBeRichText(text)) continue;
            const QRect room = label->contentsRect().adjusted(qMax(0, label->indent()), 0, 0, 0);
            if (label->wordWrap()) {
                const QRect need = metrics.boundingRect(room, Qt::TextWordWrap | label->alignment(), text);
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
            const int need = button->CaptionIndent() + metrics.horizontalAdvance(text);
            if (need > button->width()) report(button, text, need, button->width());
        } else if (auto* box = qobject_cast<QAbstractButton*>(control)) {  // check boxes, radio buttons
            if (box->text().isEmpty()) continue;
            if (box->sizeHint().width() > box->width()) report(box, box->text(), box->sizeHint().width(), box->width());
        }
    }
    return misfits;
}

struct Window {
    const char* name;
    std::function<QWidget*()> make;
};

std::vector<Window> Windows() {
    return {
        {"sign-in", [] { return new WGetPassword; }},
        {"set password", [] { return new WSetPassword; }},
        {"password tool", [] { return new WPasswordTool; }},
        {"about", [] { return new WAboutMe; }},
        {"quit confirmation", [] { return new WAppQuitConfirmation; }},
        {"add domain", [] { return new WConfigAddDomain; }},
        {"connection test report", [] { return new WConnectionTestErrorOutput; }},
        {"configuration incomplete", [] { return new WFeatureRequiresConfiguration; }},
        {"one-button dialogue", [] { return new WGenericOneButtonDialogue; }},
        {"two-button dialogue", [] { return new WGenericTwoButtonDialogue; }},
        {"three-button dialogue", [] { return new WGenericThreeButtonDialogue; }},
        {"import test run", [] { return new WImportTestRunResults; }},
        {"software error", [] { return new WSoftwareErrorMessage; }},
        {"health report", [] { return WSoftwareHealthReport::instance(); }},
        {"activity", [] { return new WThreadInformation(ActivityLinks{}); }},
        {"preferences", [] { return WManageConfiguration::instance(); }},
        {"conditional statement", [] { return WConditionalStatementTool::instance(); }},
        {"link validator", [] { return WValidateLinks::instance(); }},
        {"HTML preview", [] { return WPreviewHTML::instance(); }},
        {"print choice", [] { return WPrintMailing::instance(); }},
    };
}

// Whether a face picture shows more than a plain face: a plain face is a vertical
// gradient, one colour per row; a symbol brings different colours into some row.
bool ShowsSymbol(const QPixmap& face) {
    const QImage image = face.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        int low = 255 * 3, high = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) < 255) continue;
            const int sum = qRed(pixel) + qGreen(pixel) + qBlue(pixel);
            low = qMin(low, sum);
            high = qMax(high, sum);
        }
        if (high - low > 60) return true;
    }
    return false;
}

// The main window at its design size, with each of its pages in turn.
QStringList MainWindowMisfits() {
    WMain* window = WMain::instance();
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) return {QStringLiteral("main window not shown")};
    const int toolbar = window->height() - window->centralWidget()->height();
    window->resize(WMain::DesignSize() + QSize(0, toolbar));
    QCoreApplication::processEvents();
    QStringList misfits;
    for (int page = 1; page <= window->ui().PPContents->count(); ++page) {
        window->ui().PPContents->setCurrentIndex(page - 1);
        QCoreApplication::processEvents();
        for (const QString& line : Misfits(window->ui().PPContents->widget(page - 1)))
            misfits << QStringLiteral("page %1: ").arg(page) + line;
    }
    delete window;
    return misfits;
}
}  // namespace

class TextFitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { RemoveTranslations(); }
    void everyWindow_data();
    void everyWindow();
    void symbolButtonsShowTheirSymbol();

private:
    TestHome m_home;
};

void TextFitTest::everyWindow_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QString();
    QTest::newRow("German") << QStringLiteral("de");
}

void TextFitTest::everyWindow() {
    QFETCH(QString, language);
    if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
    const std::vector<Window> windows = Windows();
    QStringList misfits = MainWindowMisfits();
    for (const Window& entry : windows) {
        QWidget* window = entry.make();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents();
        const QStringList shown = Misfits(window);
        for (const QString& line : shown) misfits << QString::fromLatin1(entry.name) + QStringLiteral(": ") + line;
        // Hints that show while the mouse rests on a button count too.
        for (auto* button : window->findChildren<QAbstractButton*>()) {
            QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QCoreApplication::sendEvent(button, &enter);
            for (const QString& line : Misfits(window))
                if (!shown.contains(line))
                    misfits << QString::fromLatin1(entry.name) + QStringLiteral(" (hovering ") + button->objectName() +
                               QStringLiteral("): ") + line;
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(button, &leave);
        }
        // Every tab of a tab panel counts, not only the first one.
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
            for (int tab = 0; tab < tabs->count(); ++tab) {
                tabs->setCurrentIndex(tab);
                QCoreApplication::processEvents();
            }
        window->hide();
        delete window;
    }
    for (const QString& line : std::as_const(misfits)) qWarning().noquote() << "does not fit:" << line;
    QVERIFY2(misfits.isEmpty(), qPrintable(QStringLiteral("%1 texts do not fit (listed above)").arg(misfits.size())));
}

void TextFitTest::symbolButtonsShowTheirSymbol() {
    // The plain face itself is no symbol (the check can tell the two apart).
    const QPixmap plain = Artwork::Picture(QStringLiteral("Button_General_138x20"));
    QVERIFY(!plain.isNull());
    QVERIFY(!ShowsSymbol(plain));
    QVERIFY(ShowsSymbol(Artwork::Picture(QStringLiteral("ButtonPlus"))));
    QStringList blank;
    int checked = 0;
    const auto walk = [&](QWidget* window, const QString& name) {
        for (BevelButton* button : window->findChildren<BevelButton*>()) {
            // A symbol button: no caption and no room kept for one (captions that come
            // later, like the dialogues', start at an indent).
            if (!button->text().isEmpty() || button->CaptionIndent() > 0 || button->FacePicture().isNull()) continue;
            ++checked;
            if (!ShowsSymbol(button->FacePicture())) blank << name + QStringLiteral(": ") + button->objectName();
        }
    };
    WMain* main = WMain::instance();
    walk(main, QStringLiteral("main window"));
    delete main;
    for (const Window& entry : Windows()) {
        QWidget* window = entry.make();
        walk(window, QString::fromLatin1(entry.name));
        delete window;
    }
    QVERIFY(checked > 5);
    QVERIFY2(blank.isEmpty(), qPrintable(QStringLiteral("blank symbol buttons: ") + blank.join(QStringLiteral(", "))));
}

int main(int argc, char* argv[]) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TextFitTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "text_fit_test.moc"
