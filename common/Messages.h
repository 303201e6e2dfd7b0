// The message, question and diagnostic-line helpers that every window of the
// program uses.
#pragma once

#include <cstddef>

#include "platform/WString.h"

// The one formatting buffer of ShowMessage, AskQuestion and LogLine: a text is
// cut at MessageBufferSize - 1 bytes, after its last whole character.
constexpr std::size_t MessageBufferSize = 3000;

// Kind 0: warning ("Figyelmeztetés", stop icon); any other kind: information
// ("Információ", information icon). OK only; always true.
bool ShowMessage(int kind, const char* format, ...) W_PRINTF(2, 3);
// "Kérdés" with OK and Cancel and the question icon; true when OK is chosen.
bool AskQuestion(const char* format, ...) W_PRINTF(1, 2);
// Appends a line to the communication log window while that window exists;
// otherwise the line is formatted and dropped. Always true.
bool LogLine(const char* format, ...) W_PRINTF(1, 2);

// Where LogLine's lines go: the log window installs its sink while its window
// exists and removes it (null) when the window goes.
using LogLineSink = void (*)(const WString& line);
void SetLogLineSink(LogLineSink sink);
