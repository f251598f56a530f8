#pragma once
// What the Add Subscriber and Add Mailing List windows hand to the main window: the
// new profile's row for the profile page, the special-mail requests for the new
// subscriber (served by the queue without a progress window), and a new list for the
// lists page, the pages that show lists and the mailings page's target-list menu.
class WMain;

namespace AddWindowLinks {
// Points the windows' hooks at window.
void Install(WMain* window);
// Takes them back (the window is going).
void Remove();
}  // namespace AddWindowLinks
