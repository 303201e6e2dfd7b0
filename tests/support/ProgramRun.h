// Runs the whole program in the test process: the start-up with its About box,
// then the given steps inside the running message loop.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "support/DialogScript.h"

class WForm;

// Runs the application object; once the main window is up, runs steps (which
// should end the program, e.g. by choosing "Kilépés"). The About box shown at
// start is answered with OK. A simulated instrument stands on COM1 and COM2
// for the run, except on a port whose KDV520_COMn the test has set. Returns the
// exit code.
int RunProgram(DialogScript& script, std::function<void()> steps);
// The same, but the About box at start runs its own modal loop: aboutBox runs
// inside it, with the box up, and must close it.
int RunProgram(DialogScript& script, std::function<void(WForm& about)> aboutBox, std::function<void()> steps);

class Meres;
// Inside the run: a measurement decoded from the transfer, saved, listed in
// the main window, its node selected and the commands' states updated; null
// when the transfer does not decode.
Meres* AddSavedMeasurement(const std::vector<std::uint8_t>& transfer);
