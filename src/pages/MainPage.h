#pragma once
// The pages of the main window, by the value of the page in its page panel. Pages that
// show another page name it by this value, so a page that does not exist fails to compile.
enum class MainPage : int {
    Start = 0,
    Mailings = 1,
    UserProfiles = 2,
    MailingLists = 3,
    MailingArchive = 4,
    Languages = 5,
    Templates = 6,
    Scheduler = 7,
    DataExchange = 8,
};
