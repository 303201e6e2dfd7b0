// The resource data of each window, looked up by ResourceTables.cpp. Each
// accessor returns a function-local object, so a lookup is safe at any time.
#pragma once

#include "platform/WResources.h"

const WDialogTemplate& MainFormTemplate();
const WMenuTemplate& MainFormMenu();
const WAcceleratorTable& MainFormAccelerators();
const WMenuTemplate& MainFormPopup();

const WDialogTemplate& AboutTemplate();
const WDialogTemplate& LogTemplate();
const WDialogTemplate& SerialWaitTemplate();
