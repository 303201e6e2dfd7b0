/*
 * Formats each text into one shared buffer, then shows it in a box, asks it as an OK/Cancel
 * question, or hands it to the log sink. RepeatedWarningsToLog objects form a stack through a
 * global pointer, and only the innermost one filters warnings.
 */
#include "common/Messages.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>

#include "platform/WMessageBox.h"

namespace {

// All three calls format into this buffer, so a text must be used before the next call overwrites
// it.
char MessageBuffer[MessageBufferSize];
LogLineSink TheLogLineSink = nullptr;
RepeatedWarningsToLog* TheRepeatedWarnings = nullptr;

void FormatMessage(const char* format, va_list args)
{
    FormatIntoBuffer(MessageBuffer, sizeof MessageBuffer, format, args);
}

}  // namespace

bool ShowMessage(int kind, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatMessage(format, args);
    va_end(args);
    const bool warning = kind == 0;
    // Only kind 0 is filtered; a repeat goes to the log sink when one is set, shows no box, and
    // still returns true.
    if (warning && TheRepeatedWarnings && TheRepeatedWarnings->SeenBefore(MessageBuffer)) {
        if (TheLogLineSink) TheLogLineSink(MessageBuffer);
        return true;
    }
    WMessageBox::Show(warning ? "Figyelmeztetés" : "Információ", MessageBuffer,
                      WMessageBoxFlags::Ok |
                          (warning ? WMessageBoxFlags::IconStop : WMessageBoxFlags::IconInformation));
    return true;
}

bool AskQuestion(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatMessage(format, args);
    va_end(args);
    return WMessageBox::Show("Kérdés", MessageBuffer,
                             WMessageBoxFlags::OkCancel | WMessageBoxFlags::IconQuestion) == IDOK;
}

bool LogLine(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatMessage(format, args);
    va_end(args);
    if (TheLogLineSink) TheLogLineSink(MessageBuffer);
    return true;
}

// Keeps the object already in force so the destructor can restore it; lifetimes must therefore
// nest.
RepeatedWarningsToLog::RepeatedWarningsToLog() : outer_(TheRepeatedWarnings)
{
    TheRepeatedWarnings = this;
}

RepeatedWarningsToLog::~RepeatedWarningsToLog()
{
    TheRepeatedWarnings = outer_;
}

bool RepeatedWarningsToLog::SeenBefore(const char* text)
{
    // Compares by content, because shown_ holds std::string copies of the texts.
    if (std::find(shown_.begin(), shown_.end(), text) != shown_.end()) return true;
    shown_.emplace_back(text);
    return false;
}

void SetLogLineSink(LogLineSink sink)
{
    TheLogLineSink = sink;
}
