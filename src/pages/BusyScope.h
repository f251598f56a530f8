#pragma once
// What a busy test counts: each caller names the work that must not run beside its own.
// The main window's one busy test (mainwindow/BusyTest) lists the members of each.
enum class BusyScope {
    RecordWrites,  // what writes profiles, lists or languages: a send, a self-service run, an
                   // import, a connected mail socket, a list task of the mailing lists page
    MailTasks,     // a send, a self-service run, a connected mail socket
    AllTasks,      // the mail tasks, an import or an export, a list task
    AllTasksAndSpecialMails,  // all tasks and the special-mail queue serving a request
    FilesToThemselves,  // what a task that needs the files to itself waits for: all tasks, the
                        // special-mail queue, a self-service run until its watch has handled its end
    ImportWriters,      // what would write into an import's transaction: a send, a self-service
                        // run, the special-mail queue, a list task, a password change
    ServerWork,         // what the preferences' server tests and mailbox clean-up wait for: a
                        // send, a self-service run, an import or an export, a connected mail socket
    SelfServiceRun,     // a self-service run: its thread or one of its sockets
};
