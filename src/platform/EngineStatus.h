#pragma once
// The states of the background tasks, as each task's typed progress holds them (the send,
// the self-service run, the special-mail queue, the data exchange, the preferences' server
// tests and mailbox clean-up, the link check, the password change). Tasks share a few
// numbers with a meaning of their own each; those carry one name per meaning, and each
// task's own end check classes them.
//   progress.status = EngineStatus::Cancelled;
//   if (progress.status == EngineStatus::Finished) ...

enum class EngineStatus : int {
    // No state yet: the key is absent, or a starter made the dictionary and the task has
    // not begun (a self-service run started by the scheduler, a special-mail request).
    Waiting = 0,

    // The special-mail queue is queueing replies.
    QueueingMails = 1,

    // Ends of success.
    AlreadyUpToDate = 87,   // import: nothing to add or change
    TestRunFinished = 88,   // import: test run done, the found data handed over
    Finished = 89,          // send, self-service, import, export, mailbox clean-up

    // Ends of failure.
    MailDatabaseFailure = 93,   // send, self-service: a query failed or a row is missing
    NetworkFailure = 94,        // send, self-service, mailbox clean-up: network or mail-server error
    FileWriteFailure = 95,      // export: writing the target file failed
    FormatMismatch = 96,        // import: encoding or data format does not fit the task
    NoAddressFound = 97,        // import: no address in the source file; export: no profile matches
    DatabaseFailure = 98,       // data exchange, special-mail queue: a database error
    Cancelled = 99,             // every task: cancelled by the user (or no file chosen)

    // Running states; one number, several tasks.
    PreparingMailing = 100,     // send: preparing the messages
    ReadingCommandMails = 100,  // self-service: retrieving and handling command mails
    ChoosingImportFile = 100,   // import: the starter asks for the source file
    MailsQueued = 100,          // special-mail queue: its end, all replies committed

    SendingMails = 110,     // send: every message queued, the socket sends
    CheckingFormat = 110,   // import: checking the lines against the record scheme
    Scanning = 111,         // import: scanning the source file for addresses
    Comparing = 112,        // import: comparing with the stored profiles (percentage)
    Importing = 114,        // import: writing the profiles (percentage)

    SearchingScheduledMailings = 150,   // self-service
    SendingReplies = 200,               // self-service: sending the queued replies
    ChoosingExportFile = 200,           // export: the starter asks for the target file
    Exporting = 210,                    // export: writing the profiles (percentage)
    PreparingScheduledMailings = 300,   // self-service: before the first scheduled mailing
    SendingScheduledMailing = 301,      // self-service: sending one scheduled mailing

    // The emptying of the system mailbox from the preferences window; it ends as
    // Finished, NetworkFailure or Cancelled.
    ConnectingToMailbox = 100,  // connecting and logging in, until the mailbox has told its count
    EmptyingMailbox = 110,      // deleting the messages, the highest number first

    // The password change (PasswordChangeProgress).
    ChangingPassword = 1,       // the files are being encrypted under the new key
    PasswordChangeEnded = 100,  // done; its result tells whether it succeeded

    // The link check of the link windows (LinkCheckProgress); it runs while its state is still Waiting.
    LinksChecked = 1,  // every link has its verdict; the results may be read

    // The update window's workflow state (its own property, not a dictionary).
    SearchingUpdates = 0,          // the release query runs
    UpdateAvailable = 10,          // a newer release is published
    DownloadingUpdate = 11,        // the package is being downloaded
    UpdateDownloaded = 12,         // the package is in the download folder
    LatestReleaseInstalled = 30,   // nothing newer is published
    UpdateServerUnreachable = 40,  // no network, or the release server could not be reached
    NoUpdateInformation = 41,      // the server gave no usable release information
    DownloadChecksumMismatch = 42, // the package did not match its checksum and was deleted
    DownloadFailed = 43,           // any other failed download
    DownloadChecksumMissing = 44,  // no checksum is published for the package: it was not fetched
};

// The number stored for a state.
constexpr int StatusNumber(EngineStatus status) { return static_cast<int>(status); }

// What a task's mail sockets report beside the state (a receiving socket uses only
// Connected and Failed).
enum class SocketStatus : int {
    Failed = -1,      // a network or mail-server error ended the connection
    None = 0,         // nothing reported yet
    Connected = 10,   // SMTP: the server greeted; POP3: logged in
    MessageSent = 20, // SMTP: the server accepted one message
    AllSent = 30,     // SMTP: every message handed to the socket is sent
};

