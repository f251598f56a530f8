#pragma once
// For tests of the main window's frame: answers the quit confirmation when it shows,
// and counts the application quit requests instead of quitting.
#include "widgets/ApplicationQuit.h"
#include "dialogs/WAppQuitConfirmation.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>

class FrameQuitProbe {
public:
    FrameQuitProbe() {
        ApplicationQuit::SetRequestHandler([this] { ++quitRequests; });
    }
    ~FrameQuitProbe() { ApplicationQuit::SetRequestHandler({}); }

    // The next time the confirmation shows (within two seconds on an idle machine), it is
    // answered with quit or cancel.
    void AnswerNext(bool quit) {
        m_giveUp.setRemainingTime(TestBudget(2000));
        QTimer::singleShot(0, &m_context, [this, quit] { Poll(quit); });
    }

    int shown = 0;
    int quitRequests = 0;

private:
    void Poll(bool quit) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* question = qobject_cast<WAppQuitConfirmation*>(window);
            if (question && question->isVisible()) {
                ++shown;
                (quit ? question->ui().BBQuit : question->ui().BBCancel)->click();
                return;
            }
        }
        if (!m_giveUp.hasExpired()) QTimer::singleShot(10, &m_context, [this, quit] { Poll(quit); });
    }
    QDeadlineTimer m_giveUp;
    QObject m_context;  // ends pending polls with the probe
};
