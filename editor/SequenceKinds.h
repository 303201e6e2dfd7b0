// The editor's kind table: which tab of the editor's tab control shows each
// configurable measurement kind and which mask bit enables it. Tab t shows
// kind t + 1 for t = 0 to 9 and tab 10 shows kind 0; kinds 11 to 13 have
// neither tab nor bit.
#pragma once

#include <cstddef>
#include <cstdint>

#include "editor/SZABVANY.h"
#include "platform/WString.h"

// Records the editor keeps, and those listed in test mode.
constexpr int SequenceCount = 25;
constexpr int TestSequenceCount = 5;
// Kinds 0 to 10 have a tab page each.
constexpr int TabPageCount = 11;
constexpr int NoTab = -1;

// Tab of a kind 0 to 13 (NoTab for 11 to 13 and numbers outside the table).
int TabOfKind(unsigned kind);
// The kind a tab shows; NoTab outside 0 to 10.
int KindOfTab(int tab);
// Mask bit of a kind; 0 for kinds without a tab.
std::uint16_t MaskBitOfKind(unsigned kind);
// Two blanks and the kind's name: what the tab shows while the kind is off.
WString TabResetCaption(unsigned kind);

// The terminating resistances of the resistance page's list, in ohms; the
// record keeps the chosen position + 1 in start[0].
constexpr const char* TerminatingResistances[] = {"75", "100", "120", "135", "150", "600"};
constexpr int TerminatingResistanceCount = 6;
