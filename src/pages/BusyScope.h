#pragma once
// What a busy test counts: each caller names the work that must not run beside its own.
// The main window's one busy test (mainwindow/BusyTest) lists the members of each.
enum class BusyScope {
    RecordWrites,  // what writes profiles, lists or languages: a send, a self-service run, an
                   // import, a connected mail socket, a list task of the mailing lists page
    MailTasks,     // a send, a self-service run, a connected mail socket
    AllTasks,      // the mail tasks, an import or an export, a list task
    AllTasksAndSpecialMails,  // all tasks and the special-mail queue serving a request
};
