// The program's tests fill a small disk of the class library's test folders.
#pragma once

#include "platform/tests/support/SmallDisk.h"
