// The About box: the program's name and version, shown at every start and by
// the About command.
#pragma once

#include "app/AboutBase.h"

class About : public __About_Base {
public:
    ~About() override;

protected:
    bool SetAboutTexts() override;
};

// Shows the About box modally and deletes it when the user closes it.
void ShowAboutBox();
