// The message, question and diagnostic-line helpers that every window of the
// program uses.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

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

// While one lives, a warning whose text was already shown in its lifetime
// goes to the log (as LogLine) instead of a second box: a long run of the
// same fault, as the damaged records of one file, asks the user once.
class RepeatedWarningsToLog {
public:
    RepeatedWarningsToLog();
    ~RepeatedWarningsToLog();
    RepeatedWarningsToLog(const RepeatedWarningsToLog&) = delete;
    RepeatedWarningsToLog& operator=(const RepeatedWarningsToLog&) = delete;

    // True when text was shown before in this one's lifetime; else notes it.
    bool SeenBefore(const char* text);

private:
    RepeatedWarningsToLog* outer_;
    std::vector<std::string> shown_;  // few: one per kind of fault
};

// Where LogLine's lines go: the log window installs its sink while its window
// exists and removes it (null) when the window goes.
using LogLineSink = void (*)(const WString& line);
void SetLogLineSink(LogLineSink sink);
