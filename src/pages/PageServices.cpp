#include "pages/PageServices.h"

namespace PageServices {
namespace {
BusyTest& Busy() {
    static BusyTest test;
    return test;
}
}  // namespace

void SetBusyTest(BusyTest test) { Busy() = std::move(test); }

bool BackgroundBusy() { return Busy() && Busy()(); }

namespace {
Action& SelfServiceStart() {
    static Action start;
    return start;
}
}  // namespace

void SetSelfServiceStarter(Action start) { SelfServiceStart() = std::move(start); }

void StartSelfService() {
    if (SelfServiceStart()) SelfServiceStart()();
}

}  // namespace PageServices
