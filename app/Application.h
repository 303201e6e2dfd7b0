// The application object: start creates the main window, run runs the message
// loop until the quit message, end clears the main window pointer.
#pragma once

#include "platform/WExeApplication.h"

class MainForm;

class ApplicationClass : public WExeApplication {
public:
    ApplicationClass();
    ~ApplicationClass() override;
};

extern ApplicationClass TheApplication;

bool ApplicationStart(WEventData& data);
bool ApplicationRun(WEventData& data);
bool ApplicationEnd(WEventData& data);

// Creates the main window from its template; null when it cannot be made.
MainForm* CreateMainWindow();
