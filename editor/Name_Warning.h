// The name-warning dialog: before a send from the button, while the current
// parameter file is still untitled, it shows that file's name in a box of 8
// characters; "OK" makes the box's text the file's name. Any other way of
// closing changes nothing.
#pragma once

#include <cstdint>

#include "editor/Name_WarningBase.h"
#include "platform/WFilePath.h"

class Name_Warning : public __Name_Warning_Base {
public:
    ~Name_Warning() override;

    std::int32_t mode = 0;  // 1: the standard editor's file, 2: the test editor's

protected:
    void ControlsCreated() override;
    bool NameWarningOk() override;

private:
    // The current file of the editor of mode; null for any other mode.
    WFilePath* EditorFile() const;
};

// Shows the dialog modally for the editor of mode and returns once it closed.
void ShowNameWarning(std::int32_t mode);
