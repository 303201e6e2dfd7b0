#include "common/ProgramPaths.h"

// Constant-initialised, so the main window object, built at start-up in
// another unit, may fill them whatever the order of the units.
W_CONSTINIT WFilePath ProgramFolder;
W_CONSTINIT WFilePath HelpFilePath;
