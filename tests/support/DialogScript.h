// The program's tests answer their dialogs with the class library's script.
#pragma once

#include "platform/tests/support/DialogScript.h"
