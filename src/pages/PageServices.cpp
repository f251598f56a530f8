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

}  // namespace PageServices
