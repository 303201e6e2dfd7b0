// The program's tests read printed pages with the class library's helper.
#pragma once

#include "platform/tests/support/PdfPages.h"
