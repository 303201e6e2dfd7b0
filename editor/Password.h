// The password dialog: asks for five decimal digits under a prompt. It checks
// only their form and compares them with nothing; no command of the program
// opens it. An opener sets prompt, runs Create("ID_Password") and, on 1,
// reads result.
#pragma once

#include "editor/PasswordBase.h"
#include "platform/WString.h"

class Password : public __Password_Base {
public:
    ~Password() override;  // wipes the result

    // The accepted digits; emptied whenever the window is made.
    WString result;
    WString prompt;

protected:
    void InitPasswordWindow() override;
    bool CheckPassword(WEventData& data) override;
};

// The one password dialog object, built first of the program's static objects.
extern Password ThePassword;
