// Runs the whole program in the test process: the start-up with its About box,
// then the given steps inside the running message loop.
#pragma once

#include <functional>

#include "support/DialogScript.h"

// Runs the application object; once the main window is up, runs steps (which
// should end the program, e.g. by choosing "Kilépés"). The About box shown at
// start is answered with OK. A simulated instrument stands on COM1 and COM2
// for the run, except on a port whose KDV520_COMn the test has set. Returns the
// exit code.
int RunProgram(DialogScript& script, std::function<void()> steps);
