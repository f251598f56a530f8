#include "pages/PageServices.h"

namespace PageServices {
namespace {
BusyTest& Busy() {
    static BusyTest test;
    return test;
}
SendStarter& Starter() {
    static SendStarter starter;
    return starter;
}
}  // namespace

void SetBusyTest(BusyTest test) { Busy() = std::move(test); }

bool BackgroundBusy() { return Busy() && Busy()(); }

void SetSendStarter(SendStarter starter) { Starter() = std::move(starter); }

SendStart StartSend(const SendRequest& request) { return Starter() ? Starter()(request) : SendStart::Failed; }

}  // namespace PageServices
