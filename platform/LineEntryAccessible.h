// What assistive technology (a screen reader, an on-screen keyboard, over
// AT-SPI through Qt's accessibility) reads and edits of a single-line entry.
// The toolkit's own interface for a line sets the whole text as the program
// would, past the entry's filter and unheard by the program; this one reads
// the line as the toolkit's does and puts every text it is given in as a
// paste of it (LineEntry::ReplaceAsUser).
#pragma once

class LineEntry;

// The entry as an editable text, named by its label: its value is the text as
// shown (a password's echo characters); setting it, inserting, replacing or
// deleting text is the user's edit. A read-only entry is told as one and
// takes nothing.
void AnnounceLineEntry(LineEntry* entry);
