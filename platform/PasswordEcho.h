// A line edit that echoes one character for every one typed. The toolkit's
// password mode already keeps the entry from being copied, cut or dragged
// out; the echo character comes from the widget's style.
#pragma once

class QLineEdit;

// echo 0 shows the text again.
void SetPasswordEcho(QLineEdit* line, char echo);
