// Checks a form's layout: a text that does not fit its control, a control (a
// text box too) that reaches outside the form and is clipped there, a child
// form (a tab page) that reaches outside its parent, or two texts that
// overlap. Used by the layout tests at several scale factors.
#pragma once

#include <vector>

#include "platform/WString.h"

class WForm;

// One line per fault found ("label_time: text 95 px wide in 80 px"); empty
// when every text of the form's window fits.
std::vector<WString> WFindLayoutFaults(const WForm& form);
