/*
 * Holds one process-wide pointer; Install swaps it and returns the old one so a test can restore
 * it.
 */
#include "platform/WTestResponder.h"

namespace {
WTestResponder* installed = nullptr;
}

WTestResponder* WTestResponder::Install(WTestResponder* responder)
{
    WTestResponder* previous = installed;
    installed = responder;
    return previous;
}

WTestResponder* WTestResponder::Installed()
{
    return installed;
}
