// Whether a form's window becomes the active one, within a time far beyond
// what the toolkit needs on a busy machine.
#pragma once

#include <QApplication>

#include "platform/WForm.h"
#include "platform/WTestScreen.h"

inline bool BecomesActive(WForm& form)
{
    constexpr int ActivationWaitMs = 10000;
    WTestScreen::RunEventsUntil(ActivationWaitMs, [&] { return QApplication::activeWindow() == form.Widget(); });
    return QApplication::activeWindow() == form.Widget();
}
