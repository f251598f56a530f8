#include "pages/PageServices.h"

namespace PageServices {
namespace {
BusyTest& Busy() {
    static BusyTest test;
    return test;
}
TaskBusyTest& TaskTest() {
    static TaskBusyTest test;
    return test;
}
SendStart& Starter() {
    static SendStart start;
    return start;
}
ToolbarSwitch& Switcher() {
    static ToolbarSwitch change;
    return change;
}
}  // namespace

void SetBusyTest(BusyTest test) { Busy() = std::move(test); }

bool BackgroundBusy() { return Busy() && Busy()(); }

void SetTaskBusyTest(TaskBusyTest test) { TaskTest() = std::move(test); }
bool TaskBusy(bool dataExchange) { return TaskTest() && TaskTest()(dataExchange); }

void SetSendStart(SendStart start) { Starter() = std::move(start); }
bool StartSend(const SendRequest& request) { return Starter() && Starter()(request); }

void SetToolbarSwitch(ToolbarSwitch change) { Switcher() = std::move(change); }
void SwitchToolbarItem(const QString& itemName) {
    if (Switcher()) Switcher()(itemName);
}

}  // namespace PageServices
