// What the fuzz targets need of the window layer, without the toolkit: the
// message helpers format their text (so every format and argument is still
// exercised) and show nothing; there is no application object, so report and
// diagram objects are deleted at once.
#include <cstdarg>

#include "app/Messages.h"
#include "measurement/MeasurementView.h"
#include "platform/WExeApplication.h"

namespace {

char MessageBuffer[MessageBufferSize];

void Format(const char* format, va_list args)
{
    FormatIntoBuffer(MessageBuffer, sizeof MessageBuffer, format, args);
}

}  // namespace

bool ShowMessage(int, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Format(format, args);
    va_end(args);
    return true;
}

bool AskQuestion(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Format(format, args);
    va_end(args);
    return false;
}

bool LogLine(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Format(format, args);
    va_end(args);
    return true;
}

WExeApplication::WExeApplication() = default;
WExeApplication::~WExeApplication() = default;

WExeApplication* WExeApplication::Current()
{
    return nullptr;
}

void WExeApplication::DeferDelete(WObject* obj)
{
    delete obj;
}

void WExeApplication::FlushDeferredDeletions() {}

// The program builds it in its start-up unit.
WVector<MeasurementView> DiagramList;
