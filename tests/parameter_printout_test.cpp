// The parameter printout's text: the title by mode, every sequence's line,
// every enabled kind with its limit, unit and range, and the resistor.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "editor/ParameterPrintout.h"
#include "support/SequenceFixtures.h"

// Failures name the pieces.
void PrintTo(const PrintoutPiece& piece, std::ostream* out)
{
    *out << '"' << piece.text.Std() << "\" font " << static_cast<int>(piece.font) << " column " << piece.column
         << (piece.sameLine ? " same line" : " below") << (piece.emptyLineAfter ? " +empty line" : "");
}

namespace {

// The three fonts a piece can carry, under short names so the expected table below fits on its
// lines.
constexpr PrintoutFont Title = PrintoutFont::Title;
constexpr PrintoutFont Label = PrintoutFont::Label;
constexpr PrintoutFont Value = PrintoutFont::Value;

// Mode 2 picks this title with the file name in brackets; each sequence gets a numbered label
// padded to one width, then, for each enabled kind, its name in column 0, its limit in column 2
// and its range in column 1, the last two on the name's line.
TEST(ParameterPrintout, TitleSequencesKindsLimitsAndRanges)
{
    // Records left value-initialised, here the fifth, still print their numbered label with a
    // blank name and nothing after it.
    std::array<SZABVANY, 5> records{};
    // The mask given to SequenceOf enables the same kinds its entries describe, and the table
    // expects them in ascending kind order: 1, then 4, then 8.
    records[0] = SequenceOf("Els\xF5", (1 << 1) | (1 << 4) | (1 << 8),
                            {{1, 0, 0, 500}, {4, 0.3f, 1100, -40.25f}, {8, 2, 20, 600}});
    records[1] = SequenceOf("", 1 << 0, {{0, 3}});  // "120" ohm
    // A resistor choice of 0 prints the kind's name with no value piece after it.
    records[2] = SequenceOf("Lez\xE1r\xF3 n\xE9lk\xFCl", 1 << 0, {{0, 0}});
    records[3] = SequenceOf("Hurok", (1 << 2) | (1 << 12), {{2, 0, 0, 1000}, {12, 1, 2, 3}});
    // Limits and ranges print with one decimal, so -40.25 becomes -40.2 and 1100 becomes 1100.0; a
    // range with both ends 0, as for kinds 1 and 2, prints no range piece.
    const std::vector<PrintoutPiece> expected = {
        {"Tesztsorozatok paraméterei (proba.tmf)", Title, 0, false, true},
        {"1 - Első          ", Label, 0, false},
        {"Szigetelési ellenállás", Value, 0, false},
        {"Határérték 500.0  [MOhm]", Value, 2, true},
        {"Vonali zaj", Value, 0, false},
        {"Határérték -40.2  [dBm]", Value, 2, true},
        {"0.3-1100.0 [kHz]", Value, 1, true},
        {"Vonali impedancia", Value, 0, false},
        {"Határérték 600.0  [Ohm]", Value, 2, true},
        {"2.0-20.0 [kHz]", Value, 1, true},
        {"2 -               ", Label, 0, false},
        {"Lezáró ellenállás", Value, 0, false},
        {"120 [Ohm]", Value, 2, true},
        {"3 - Lezáró nélkül ", Label, 0, false},
        {"Lezáró ellenállás", Value, 0, false},
        {"4 - Hurok         ", Label, 0, false},
        {"Hurokellenállás", Value, 0, false},
        {"Határérték 1000.0  [Ohm]", Value, 2, true},
        {"XTDR hibahely", Value, 0, false},
        {"Határérték 3.0  [dB]", Value, 2, true},
        {"1.0-2.0 [kHz]", Value, 1, true},
        {"5 -               ", Label, 0, false},
    };
    EXPECT_EQ(ParameterPrintoutPieces(2, records, "proba.tmf"), expected);
}

TEST(ParameterPrintout, StandardTitleAndTheResistorOfEveryChoice)
{
    std::array<SZABVANY, 25> records{};
    // Mode 1 picks the other title; the file name goes into the brackets as given, even when
    // empty.
    EXPECT_EQ(ParameterPrintoutPieces(1, records, "Névtelen").front().text,
              "Szabványos méréssorozatok paraméterei (Névtelen)");
    EXPECT_EQ(ParameterPrintoutPieces(1, records, "").front().text, "Szabványos méréssorozatok paraméterei ()");
    // 25 empty records give 25 labels plus the title, so 26 pieces and no kind pieces.
    EXPECT_EQ(ParameterPrintoutPieces(1, records, "").size(), 26u) << "every sequence prints, also an empty one";

    // Each resistor choice maps to a fixed value (choice 3 gives 120, as in the test above); 0, 7,
    // a negative or a NaN choice gives none.
    const struct {
        float choice;
        const char* text;  // null: no value after the name
    } cases[] = {{1, "75 [Ohm]"}, {2, "100 [Ohm]"}, {4, "135 [Ohm]"}, {5, "150 [Ohm]"}, {6, "600 [Ohm]"},
                 {0, nullptr}, {7, nullptr},         {-1, nullptr},       {std::nanf(""), nullptr}};
    for (const auto& c : cases) {
        const std::array<SZABVANY, 1> one = {SequenceOf("R", 1, {{0, c.choice}})};
        const std::vector<PrintoutPiece> pieces = ParameterPrintoutPieces(1, one, "x.smf");
        // The title, the label and the kind's name always come out, so the indexing below stays in
        // range.
        ASSERT_GE(pieces.size(), 3u);
        if (c.text) {
            ASSERT_EQ(pieces.size(), 4u) << c.choice;
            EXPECT_EQ(pieces[3], (PrintoutPiece{c.text, Value, 2, true})) << c.choice;
        } else {
            EXPECT_EQ(pieces.size(), 3u) << c.choice;
        }
    }
}

}  // namespace
