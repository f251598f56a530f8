#pragma once
// What a special-mail request asks for and what its serving reports: the request a page
// or the add-subscriber dialog makes, the progress that the queue, its watch timer and
// the activity window share (its state ends the request), and the two together as one
// queued request. All of it lives on the GUI thread.
#include "platform/EngineStatus.h"

#include <QString>
#include <QStringList>
#include <memory>

enum class SpecialMailTask {
    ProfileMail,               // the profile data
    WelcomeMailAllLists,       // a welcome mail for each confirmed list of the profile
    WelcomeMailSingleList,     // a welcome mail for the request's list
    GoodbyeMailSelectedUsers,  // a goodbye mail for the request's list
};

struct SpecialMailRequest {
    SpecialMailTask task = SpecialMailTask::ProfileMail;
    QStringList recipients;
    QString mailingList;  // the two tasks of one list
    bool visibleFeedback = true;
};

struct SpecialMailProgress {
    EngineStatus status = EngineStatus::Waiting;
    bool cancellationRequested = false;  // the activity window's Cancel
    int totalRecipients = 0;
    int queuedMails = 0;       // replies queued so far
    int failedRecipients = 0;  // recipients for whom none could be queued
};

struct SpecialMailJob {
    SpecialMailRequest request;
    SpecialMailProgress progress;
};
using SharedSpecialMailJob = std::shared_ptr<SpecialMailJob>;
