// The program's tests keep their files in the class library's test folders.
#pragma once

#include "platform/tests/support/TempFolder.h"
