#include "link/Log.h"

#include "app/GeneratedHandlers.h"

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
    Show();
    return false;
}

bool __Log_Base::DestroyHandler(WEventData&)
{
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

void AppendToLogWindow(const WString& text)
{
    if (TheLog->WindowExists() && TheLog->lb_log) TheLog->lb_log->Append(text);
}
