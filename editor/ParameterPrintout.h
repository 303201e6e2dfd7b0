// The text of the parameter printout, line by line, with where each piece
// goes: a title with the file's name, then for every sequence its number and
// name and, in three columns, every enabled kind with its limit and range.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "editor/SZABVANY.h"
#include "platform/WString.h"

enum class PrintoutFont : std::uint8_t { Title, Label, Value };

struct PrintoutPiece {
    WString text;
    PrintoutFont font;
    int column;     // 0, 1 or 2: the left edge, one third or two thirds across
    bool sameLine;  // on the line of the piece before; otherwise below it
    // A title is followed by an empty line of its own height.
    bool emptyLineAfter = false;
    friend bool operator==(const PrintoutPiece&, const PrintoutPiece&) = default;
};

// The pieces for the records of mode (1 standard: all given; else test),
// titled with fileName (name and extension, no folder).
std::vector<PrintoutPiece> ParameterPrintoutPieces(int mode, std::span<const SZABVANY> records,
                                                   const WString& fileName);
