#pragma once
// What the preferences window's tests share: a temporary home with a settings file,
// the window opened on screen, and an answerer for the window's questions.
#include "dialogs/WGenericDialogues.h"
#include "platform/Localized.h"
#include "preferences/PreferencesHooks.h"
#include "preferences/WManageConfiguration.h"
#include "settings/DefaultConfiguration.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"
#include "support/TestHome.h"
#include "support/UnansweredQuestions.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace PreferencesFixture {
// A fresh home: English texts, the built-in settings stored in System/AppSettings.db
// and loaded, no hooks of a main window.
inline std::unique_ptr<TestHome> FreshHome() {
    auto home = std::make_unique<TestHome>();
    RemoveTranslations();
    MyLog::Rotate();
    MyLog::SetShowHandler([](const QString&) {});
    App().DataExchange = Dictionary();
    App().ConfigDetails = BuildConfiguration("english");
    MyIdentity::DatabaseCreate();
    MyIdentity::ConfigLoad();
    PreferencesHooks::SetPreferencesButtonCaption = nullptr;
    PreferencesHooks::SetCustomFieldCaption = nullptr;
    PreferencesHooks::EnableRemoteListManagement = nullptr;
    return home;
}

// The thirteen required settings, filled.
inline void FillRequired(Dictionary& settings) {
    settings.insert("SystemMailAccountAddress", "system@example.org");
    settings.insert("POPServerAddress", "pop.example.org");
    settings.insert("POPUserName", "system");
    settings.insert("POPPassword", "pop-secret");
    settings.insert("SMTPServerAddress", "smtp.example.org");
    settings.insert("SMTPUserName", "system");
    settings.insert("SMTPPassword", "smtp-secret");
    settings.insert("AdminEMailAddress", "admin@example.org");
}

// Opens the preferences window and waits until it is on screen.
inline WManageConfiguration* Open() {
    WManageConfiguration* window = WManageConfiguration::instance();
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) return nullptr;
    return window;
}

// Closes whatever preferences window is open, without questions.
inline void CloseWithoutQuestions() {
    if (WManageConfiguration* window = WManageConfiguration::openWindow()) {
        QPointer<WManageConfiguration> guard(window);
        window->FlagCloseWindowImmediately = true;
        window->close();
        QTRY_VERIFY(!guard);
    }
}

// Answers the window's two-button questions, one answer each, in order, and keeps
// their headlines. A question beyond the answers given is answered 2 and counted. The
// answers kCloseBox and kQuitWithoutQuestions leave a question unanswered those ways
// (support/UnansweredQuestions.h; after a quit the test resumes the event loops).
class Answerer : public QObject {
public:
    static constexpr int kCloseBox = UnansweredQuestions::kCloseBox;
    static constexpr int kQuitWithoutQuestions = UnansweredQuestions::kQuitWithoutQuestions;
    explicit Answerer(QList<int> answers) : m_answers(std::move(answers)) {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* question = qobject_cast<WGenericTwoButtonDialogue*>(widget);
                if (!question || !question->isVisible() || question->IsClosed()) continue;
                headlines << question->ui().LHeadline->text();
                const int answer = m_answers.isEmpty() ? 2 : m_answers.takeFirst();
                UnansweredQuestions::Answer(question, answer);
                return;
            }
        });
        m_timer.start(20);
    }
    QStringList headlines;

private:
    QList<int> m_answers;
    QTimer m_timer;
};
}  // namespace PreferencesFixture
