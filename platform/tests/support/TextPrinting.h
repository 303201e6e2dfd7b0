// Test failures show a text as text.
#pragma once

#include <ostream>

#include "platform/WString.h"

inline void PrintTo(const WString& text, std::ostream* os)
{
    *os << '"' << text.Std() << '"';
}
