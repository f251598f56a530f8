#pragma once
// What a link check reports to its window: its state, Waiting while the requests run and
// LinksChecked once every link has its verdict. The check sets it last, so a window
// that sees LinksChecked finds every result in place. It lives on the GUI thread.
#include "platform/EngineStatus.h"

struct LinkCheckProgress {
    EngineStatus status = EngineStatus::Waiting;
};
