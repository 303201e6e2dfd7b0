/*
 * Passes owner and topic to WShowHelp with the program's help file.
 */
#include "common/Help.h"

#include "common/ProgramPaths.h"
#include "platform/WHelp.h"

void ShowHelpTopic(WForm* owner, int topic)
{
    WShowHelp(owner, HelpFilePath, topic);
}
