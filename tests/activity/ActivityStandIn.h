#pragma once
// What the activity window's test and its pictures share: an owner that stands in for
// the main window and takes the cancellations of the tasks' runs; the mouse entering a
// window; and closing every activity window after a test.
#include "activity/WThreadInformation.h"
#include "platform/EngineStatus.h"
#include "texts/Say1.h"
#include "widgets/ApplicationQuit.h"

#include <QApplication>
#include <QEnterEvent>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>

inline const QStringList kTaskTypes = {ActivityTaskType::SendMailing, ActivityTaskType::SelfService,
                                       ActivityTaskType::DataExchange, ActivityTaskType::QueueSpecialMails};

// The owner's side: the cancellations of the tasks' runs, the self-service run's start
// and state, and a count of socket stops.
struct StandInOwner {
    QSet<QString> cancellations;
    bool selfServiceAutomatic = false;
    EngineStatus selfServiceStatus = EngineStatus::ReadingCommandMails;
    int socketStops = 0;
    std::function<void()> stopSocket;

    bool CancelMarked(const QString& type) const { return cancellations.contains(type); }
    ActivityLinks Links() {
        ActivityLinks links;
        links.CancelRun = [this](const QString& type) {
            cancellations.insert(type);
            return true;
        };
        links.SelfServiceState = [this] {
            return std::optional(SelfServiceRunState{selfServiceAutomatic, selfServiceStatus == EngineStatus::Finished});
        };
        links.StopMailingSocket = [this] {
            ++socketStops;
            if (stopSocket) stopSocket();
        };
        return links;
    }
    // The watch timer's end state.
    static void End(WThreadInformation* window, bool success) {
        window->SetStatusColour(success ? QColor(0, 153, 114) : QColor(255, 0, 0));
        window->ui().PBTask->Maximum = 100;
        window->ui().PBTask->Value = success ? 100 : 0;
        window->ui().BBCancelThread->setEnabled(true);
        window->ui().BBCancelThread->setText(Say1::Close());
    }
};

// The mouse pointer enters the window.
inline void SendEnter(QWidget* window) {
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(window->x() + 10, window->y() + 10));
    QCoreApplication::sendEvent(window, &enter);
}

// Closes every activity window, running tasks' included, and deletes them.
inline void CloseActivityWindows() {
    ApplicationQuit::SetQuittingQuery([] { return true; });
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<WThreadInformation*>(w)) w->close();
    ApplicationQuit::SetQuittingQuery({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
