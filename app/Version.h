#pragma once

// The version the About box and the main window's caption carry.
constexpr const char* ProgramVersion = "1.60";
