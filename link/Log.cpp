/*
 * Builds the log window's list and button when its window is created and, until it is destroyed,
 * hands LogLine's lines to that list through the message sink. The destroy handler unhooks the
 * sink and the open-window pointer before it frees the controls, so no line is appended to a
 * deleted list.
 */
#include "common/FormClose.h"
#include "common/Messages.h"
#include "link/Log.h"


namespace {

// The log window whose list takes LogLine's lines while it exists.
__Log_Base* OpenLog = nullptr;

// Checks the list as well as the window, since the pointer is set only after the list exists.
void AppendToOpenLog(const WString& text)
{
    if (OpenLog && OpenLog->lb_log) OpenLog->lb_log->Append(text);
}

}  // namespace

__Log_Base::__Log_Base()
{
    CreateEvent.Connect([this](WEventData& data) { return CreateHandler(data); });
    CloseEvent.Connect([this](WEventData&) { return DestroyFormWindow(*this); });
    DestroyEvent.Connect([this](WEventData& data) { return DestroyHandler(data); });
}

__Log_Base::~__Log_Base()
{
    if (WindowExists()) DestroyWindow();
}

bool __Log_Base::CreateHandler(WEventData&)
{
    lb_log = new WListBox;
    cb_1 = new WCommandButton;
    SetFont("8.MS Sans Serif");
    SetName("Log");
    lb_log->Bind(this, ID_lb_log);
    cb_1->Bind(this, ID_cb_1);
    lb_log->SetName("lb_log");
    cb_1->SetName("cb_1");
    cb_1->SetButtonState(WButtonState::Released);
    cb_1->ClickEvent.Connect([this](WEventData& data) { return ClearLog(data); });
    SetTabOrder({lb_log, cb_1});
    // The window is recorded before the sink is installed, so the first line already finds the
    // list.
    OpenLog = this;
    SetLogLineSink(AppendToOpenLog);
    Show();
    return false;
}

bool __Log_Base::DestroyHandler(WEventData&)
{
    // Unhooking comes first; only then are the controls deleted and their pointers cleared.
    SetLogLineSink(nullptr);
    OpenLog = nullptr;
    cb_1->ClickEvent.DisconnectAll();
    delete lb_log;
    delete cb_1;
    lb_log = nullptr;
    cb_1 = nullptr;
    return false;
}

Log::~Log() = default;

bool Log::ClearLog(WEventData&)
{
    lb_log->Clear();
    return false;
}
