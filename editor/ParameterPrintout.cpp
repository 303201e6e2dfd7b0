/*
 * Turns records into printout pieces. Each record gets a numbered name line, then one line per
 * kind whose mask bit is set. A kind line carries its name in column 0, the range in column 1 and
 * the limit or resistor in column 2, the last two on the same line.
 */
#include "editor/ParameterPrintout.h"

#include <optional>

#include "editor/ParameterText.h"
#include "editor/SequenceKinds.h"
#include "measurement/MeasurementKind.h"
#include "platform/WCodePage.h"

namespace {

// The chosen resistor's text, or null when the record holds no choice. The
// position is found as the editor's list finds it.
const char* ResistorText(float choice)
{
    // The choice is stored 1-based, so 1.0 selects entry 0. A choice of 0, one past the list, NaN
    // or infinity yields null, and the kind then prints with its name only.
    const std::optional<std::int32_t> position = TruncatedToInt32(choice - 1.0f);
    if (!position || *position < 0 || *position >= TerminatingResistanceCount) return nullptr;
    return TerminatingResistances[*position];
}

void AppendKind(std::vector<PrintoutPiece>& pieces, const SZABVANY& record, MeasurementKind kind)
{
    pieces.push_back({KindName(kind), PrintoutFont::Value, 0, false});
    if (kind == Kind::TerminatingResistance) {
        if (const char* ohms = ResistorText(record.start[kind]))
            pieces.push_back({WString::Format("%s [Ohm]", ohms), PrintoutFont::Value, 2, true});
        return;
    }
    // The limit is printed with one decimal, followed by the kind's unit, for example "Határérték
    // 5.0" plus the suffix.
    pieces.push_back({WString::Format("%s%.1f %s", "Határérték ", static_cast<double>(record.limit[kind]),
                                      UnitSuffix(kind).c_str()),
                      PrintoutFont::Value, 2, true});
    // Insulation and Loop have no range line; every other kind prints start and end in kHz.
    if (kind != Kind::Insulation && kind != Kind::Loop)
        pieces.push_back({WString::Format("%.1f-%.1f [kHz]", static_cast<double>(record.start[kind]),
                                          static_cast<double>(record.end[kind])),
                          PrintoutFont::Value, 1, true});
}

}  // namespace

std::vector<PrintoutPiece> ParameterPrintoutPieces(int mode, std::span<const SZABVANY> records,
                                                   const WString& fileName)
{
    std::vector<PrintoutPiece> pieces;
    const char* title = mode == 1 ? "Szabványos méréssorozatok paraméterei (%s)" : "Tesztsorozatok paraméterei (%s)";
    pieces.push_back({WString::Format(title, fileName.c_str()), PrintoutFont::Title, 0, false, true});
    // Sequences are numbered from 1, in the order of the span.
    long number = 0;
    for (const SZABVANY& record : records) {
        // Names are held as Windows-1250 bytes and are converted to UTF-8 for the printout.
        pieces.push_back({WString::Format("%ld - %s", ++number, Cp1250ToUtf8(SequenceNameBytes(record)).c_str()),
                          PrintoutFont::Label, 0, false});
        for (MeasurementKind kind = 0; kind <= Kind::Last; ++kind)
            if (KindBitSet(record.mask, kind)) AppendKind(pieces, record, kind);
    }
    return pieces;
}
