// Resource data that tests add for their own small forms and menus. The
// layer looks a name up here first, then in the program's resources.
#pragma once

#include <string_view>

#include "platform/WResources.h"

// The data must live as long as it is registered; registering a name again
// replaces the earlier entry.
void RegisterTestDialogTemplate(const WDialogTemplate* dialog);
void RegisterTestMenuTemplate(const WMenuTemplate* menu);
void RegisterTestAcceleratorTable(const WAcceleratorTable* table);

// The lookups the layer uses: test data first, then the resources.
const WDialogTemplate* LookUpDialogTemplate(std::string_view name);
const WMenuTemplate* LookUpMenuTemplate(std::string_view name);
const WAcceleratorTable* LookUpAcceleratorTable(std::string_view name);
