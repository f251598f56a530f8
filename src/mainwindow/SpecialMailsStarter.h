#pragma once
// The starter of special-mail requests (profile data, welcome and goodbye mails): a
// request waits behind the ones before it and is served with its own progress and,
// when it asks for one, its own activity window.
#include "selfservice/SpecialMailQueue.h"

class WMain;

namespace SpecialMailsStarter {
// Queues the request and starts it when no other request waits or runs.
void Request(WMain* window, const SpecialMailRequest& request);
// Starts the oldest waiting request (the watch calls it after an end); false when none.
bool StartNext(WMain* window);
}  // namespace SpecialMailsStarter
