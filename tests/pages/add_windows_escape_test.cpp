// Escape in a window that adds a record does what its close box does, on the real main
// window with its encrypted files: a window without input closes at once; one with typed
// input asks first, and "No, go back" keeps it with its input.
#include "dialogs/WAddLanguage.h"
#include "dialogs/WAddList.h"
#include "dialogs/WAddUserProfile.h"
#include "pages/scheduler/WAddScheduledMailing.h"
#include "pages/templates/WAddTemplate.h"
#include "support/PageFixture.h"
#include "texts/SayProject.h"

#include <QLineEdit>
#include <QPointer>
#include <QtTest>

#include <functional>

namespace {
// One kind of add window: a fresh one shown, and the field that takes typed input.
struct Kind {
    const char* name;
    std::function<QWidget*()> open;
    const char* field;
};

template <class W>
QWidget* Fresh() {
    PageFixture::CloseEditor<W>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    W* window = W::instance();
    window->show();
    return QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

const QList<Kind>& Kinds() {
    static const QList<Kind> kinds = {
        {"Add Subscriber", &Fresh<WAddUserProfile>, "TFRecordEMail"},
        {"Add List", &Fresh<WAddList>, "TFRecordLabel"},
        {"Add Language", &Fresh<WAddLanguage>, "TFRecordLabel"},
        {"Add Template", &Fresh<WAddTemplate>, "TFRecordLabel"},
        {"Add Scheduled Mailing", &Fresh<WAddScheduledMailing>, "TFRecordSubject"},
    };
    return kinds;
}
}  // namespace

class AddWindowsEscapeTest : public PageTest {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.Open()); }
    void cleanup() {
        PageFixture::CloseEditor<WAddUserProfile>();
        PageFixture::CloseEditor<WAddList>();
        PageFixture::CloseEditor<WAddLanguage>();
        PageFixture::CloseEditor<WAddTemplate>();
        PageFixture::CloseEditor<WAddScheduledMailing>();
        QVERIFY(m_fixture.Settle(false));
    }

    void escapeIsTheCloseBox_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("answer");  // to the discard question: 1 discard, 2 go back; 0 none asked
        QTest::addColumn<bool>("stays");
        for (int kind = 0; kind < Kinds().size(); ++kind) {
            const char* name = Kinds()[kind].name;
            QTest::addRow("%s, nothing typed", name) << kind << QString() << 0 << false;
            QTest::addRow("%s, typed, go back", name) << kind << "Typed" << 2 << true;
            QTest::addRow("%s, typed, discard", name) << kind << "Typed" << 1 << false;
        }
    }
    void escapeIsTheCloseBox() {
        QFETCH(int, kind);
        QFETCH(QString, input);
        QFETCH(int, answer);
        QFETCH(bool, stays);
        const Kind& k = Kinds()[kind];
        QPointer<QWidget> window = k.open();
        QVERIFY(window);
        auto* field = window->findChild<QLineEdit*>(k.field);
        QVERIFY(field);
        field->setFocus();
        if (!input.isEmpty()) QTest::keyClicks(field, input);
        if (answer != 0) m_answers.Queue({answer});
        m_answers.shown.clear();

        // The key goes where the user's typing goes: the field, which leaves it to the window.
        QTest::keyClick(field, Qt::Key_Escape);

        QCOMPARE(m_answers.shown,
                 answer == 0 ? QStringList() : QStringList{SayProject::WindowDiscardInputHeadline()});
        QVERIFY(m_answers.Done());
        if (stays) {
            QVERIFY(window && window->isVisible());
            QCOMPARE(field->text(), input);
        } else {
            QTRY_VERIFY(!window || !window->isVisible());
        }
    }
};

QTEST_MAIN(AddWindowsEscapeTest)
#include "add_windows_escape_test.moc"
