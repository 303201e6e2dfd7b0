// Drives the toolkit's own modal window (a real message box or file dialog,
// no responder installed) once it is on the screen.
#pragma once

#include <functional>

class QWidget;

// Runs driver on the modal window that the next modal loop shows; the driver
// must end it. A window still open once the driver has returned and its
// events have run fails the test and is closed (with any box it opened), so
// the test cannot hang. No modal window at all fails the test too.
void DriveNextModal(std::function<void(QWidget&)> driver);
