// Port definitions in the text form of the Windows mode command, as
// "baud=9600 parity=N data=8 stop=1".
#pragma once

#include <string_view>

#include "platform/Win32Serial.h"

// Sets the fields of dcb that definition names. As on Windows, software and
// hardware flow control are switched off unless the definition asks for them
// (DTR and RTS on). ERROR_SUCCESS, or ERROR_INVALID_PARAMETER for an unknown
// key or a value out of range; dcb is then unchanged.
DWORD ParseCommDefinition(std::string_view definition, DCB& dcb);
