// Opening the program's help file at a topic.
#pragma once

class WForm;

// Opens topic of the program's help file, owned by owner.
void ShowHelpTopic(WForm* owner, int topic);
