#pragma once
// Plugs the element windows into the HTML editor: its add buttons and its element
// manager's edit open them through WCreateHTMLMailing's element-window hook.
namespace ElementWindows {
// Installs the hook (once, when the program starts; tests call it themselves).
void Install();
}  // namespace ElementWindows
