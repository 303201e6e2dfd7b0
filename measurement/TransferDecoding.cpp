// Receiving a transfer from the instrument and decoding it into the
// measurement. Every field is read only after its room within the received
// bytes, short of the checksum word, has been checked.
#include <algorithm>

#include "common/Messages.h"
#include "measurement/LittleEndian.h"
#include "measurement/MeasurementLink.h"
#include "measurement/Meres.h"

namespace {

constexpr int WordBytes = sizeof(std::uint16_t);
constexpr int ChecksumBytes = WordBytes;
constexpr int HeaderBytes = 34;

constexpr const char* DamagedDataWarning = "Hibás adatok érkezdtek. Küldje el újra!";

// Steps between two points, in 0.1 kHz, chosen by the end frequency.
constexpr unsigned FineStepLimit = 200;    // 20 kHz
constexpr unsigned MediumStepLimit = 2000;  // 200 kHz
constexpr int FineStep = 1;
constexpr int MediumStep = 10;
constexpr int CoarseStep = 100;
constexpr double Tenth = 0.1;

bool RefuseDamaged()
{
    ShowMessage(0, "%s", DamagedDataWarning);
    return false;
}

}  // namespace

// Builds a fresh reader over raw, cut short of the checksum word and placed at readPosition. For
// example, with rawCount and raw.size() both 40, it covers 38 bytes, and at readPosition 10 it
// leaves 28 to read. rawCount may be below raw.size(), so the smaller of the two bounds the bytes.
LittleEndianReader Meres::Unread() const
{
    // The received bytes short of the checksum word.
    const int received = std::min(rawCount, static_cast<int>(raw.size()));
    const int decodable = std::max(received - ChecksumBytes, 0);
    // A position before the start reads nothing, as one past the end.
    const int position = readPosition >= 0 ? readPosition : decodable + 1;
    return LittleEndianReader(raw.data(), static_cast<std::size_t>(decodable), static_cast<std::size_t>(position));
}

// Negative byte counts and a negative readPosition never fit; otherwise it asks whether that many
// bytes remain before the checksum word.
bool Meres::Fits(int bytes) const
{
    return bytes >= 0 && readPosition >= 0 && Unread().Fits(static_cast<std::size_t>(bytes));
}

// readPosition moves only when the word was there, so a failed read leaves it unchanged.
std::uint16_t Meres::ReadWord()
{
    // Every caller has checked its block's room; a word not there reads as 0.
    LittleEndianReader reader = Unread();
    std::uint16_t word = 0;
    if (reader.Read(word)) readPosition = static_cast<int>(reader.Position());
    return word;
}

// On a shortfall nothing is copied into out and readPosition stays where it was.
void Meres::ReadBytes(void* out, std::size_t count)
{
    LittleEndianReader reader = Unread();
    if (reader.Take(out, count)) readPosition = static_cast<int>(reader.Position());
}

// Peeks at the length word without moving, then checks that the whole block of fixedLength words,
// the length word included, fits. For example, the insulation block's six words are its length,
// limit, reserved, riAB, riAE and riBE.
bool Meres::CheckFixedBlock(int fixedLength, const char* what, const char* lengthLine)
{
    if (!Fits(WordBytes)) return RefuseOutOfBounds(what);
    std::uint16_t lengthWord = 0;
    Unread().Read(lengthWord);
    const auto length = static_cast<std::int16_t>(lengthWord);
    if (length != fixedLength) {
        // On a wrong length the length word counts as read, so the logged position lies past it.
        readPosition += WordBytes;
        LogLine(lengthLine, static_cast<long>(fixedLength));
        return RefuseDamaged();
    }
    if (!Fits(fixedLength * WordBytes)) return RefuseOutOfBounds(what);
    return true;
}

// The logged position is where the block would have begun.
bool Meres::RefuseOutOfBounds(const char* what)
{
    LogLine("Olvasasi hiba: %s nem fer el a kapott %d bajtban (%d. bajttol)", what, rawCount, readPosition);
    return RefuseDamaged();
}

// Flushes stale input and waits before reading, so only the new transfer lands in raw; without a
// serial port rawCount becomes -1. raw is then cut to what came, or emptied on failure.
bool Meres::ReceiveMeasurement()
{
    if (serial) serial->FlushInput();
    if (serial) serial->WaitForTransfer();

    readPosition = 0;
    raw.assign(MaxTransferBytes, 0);
    rawCount = serial ? serial->Read(raw.data(), MaxTransferBytes) : -1;
    rawCount = std::min(rawCount, MaxTransferBytes);
    raw.resize(static_cast<std::size_t>(std::max(rawCount, 0)));

    if (rawCount < 0) {
        ShowMessage(0, "Nem sikerült olvasni a soros portról:\n%s", serial ? serial->LastError().c_str() : "");
        return false;
    }
    // Every field is a 16-bit word, so an odd byte count cannot be a whole transfer.
    if (rawCount % WordBytes != 0) return RefuseDamaged();
    if (rawCount < MinTransferBytes) {
        ShowMessage(1, "Nem érkezett mérési adat.");
        return false;
    }

    // The sum starts at the number of words before the checksum and adds each of them. For
    // example, with words 1, 2 and 3 and rawCount 8, the sum is 3+1+2+3 = 9, and the last word
    // must be 9.
    const int words = (rawCount - ChecksumBytes) / WordBytes;
    std::uint32_t sum = static_cast<std::uint32_t>(words);
    LittleEndianReader transfer(raw.data(), static_cast<std::size_t>(rawCount));
    std::uint16_t word = 0;
    for (int i = 0; i < words && transfer.Read(word); ++i) sum += word;
    std::uint16_t checksum = 0;
    // Only the low 16 bits of the sum are compared, so the sum is taken modulo 65536.
    if (!transfer.Read(checksum) || static_cast<std::uint16_t>(sum) != checksum) {
        ShowMessage(0, "Ellenőrző összeg hiba !");
        return false;
    }
    return DecodeTransfer();
}

// Resets the position and frees blocks from an earlier decode, so a stored transfer decodes the
// same way as a received one. A qualification of 0 means one block whose kind is the kinds word;
// otherwise kinds is a bit set.
bool Meres::DecodeTransfer()
{
    readPosition = 0;
    FreeResultBlocks();
    if (!ParseMeasurementHeader()) return false;
    return header->qualification == 0 ? ParseFaultFindingResult() : ParseQualificationResults();
}

bool Meres::ParseMeasurementHeader()
{
    // A header that was not received whole stays as it is (zeroed when made).
    if (!Fits(HeaderBytes)) return RefuseOutOfBounds("a fejlec");
    // The operator number is high * 100000 + low; for example, 12 and 345 give 1200345.
    MeasurementHeader& h = *header;
    h.memoryNumber = ReadWord();
    const std::uint32_t high = ReadWord();
    const std::uint32_t low = ReadWord();
    h.operatorId = high * 100000u + low;
    h.qualification = ReadSigned();
    ReadBytes(h.deviceName.data(), DeviceNameLength);
    // Sets the element after the name's bytes to zero, so the name reads as terminated whatever
    // the bytes held.
    h.deviceName[DeviceNameLength] = '\0';
    h.kinds = ReadWord();
    h.failedKinds = ReadWord();
    ReadBytes(h.date.data(), h.date.size());
    h.terminatingResistance = ReadWord();
    return true;
}

bool Meres::ParseFaultFindingResult()
{
    // In fault finding, kinds holds a single kind number, not a bit set.
    const MeasurementKind kind = header->kinds;
    switch (kind) {
    case Kind::Insulation: return ParseInsulationBlock();
    case Kind::Loop: return ParseLoopBlock();
    case Kind::Tdr: return ParseTdrBlock();
    case Kind::Xtdr: return ParseXtdrBlock();
    case Kind::LineVoltage: return ParseLineVoltageBlock();
    default:
        if (KindIsFrequency(kind)) return ParseFrequencyBlock(kind);
        LogLine("Olvasasi hiba: ismeretlen meresfajta: %u", kind);
        return RefuseDamaged();
    }
}

bool Meres::ParseQualificationResults()
{
    // Blocks are expected in kind order, Insulation through Xtdr. The default case sends every
    // other kind in that range to the frequency parser. The first block that fails ends decoding,
    // and the blocks before it are kept.
    for (MeasurementKind kind = Kind::Insulation; kind <= Kind::Xtdr; ++kind) {
        if (!KindBitSet(header->kinds, kind)) continue;
        bool decoded = false;
        switch (kind) {
        case Kind::Insulation: decoded = ParseInsulationBlock(); break;
        case Kind::Loop: decoded = ParseLoopBlock(); break;
        case Kind::Tdr: decoded = ParseTdrBlock(); break;
        case Kind::Xtdr: decoded = ParseXtdrBlock(); break;
        default: decoded = ParseFrequencyBlock(kind); break;
        }
        if (!decoded) return false;
    }
    return true;
}

bool Meres::ParseInsulationBlock()
{
    if (!CheckFixedBlock(InsulationBlock::FixedLength, "a szigetelesi ellenallas adatblokk",
                         "Olvasasi hiba: Szigetelesi ellenallas adatblokk hossza nem %ld"))
        return false;
    auto block = std::make_unique<InsulationBlock>();
    block->length = ReadSigned();
    // The block's second word is the kind's limit, kept in limit rather than in the block.
    limit[Kind::Insulation] = ReadSigned();
    block->reserved = ReadWord();
    block->riAB = ReadWord();
    block->riAE = ReadWord();
    block->riBE = ReadWord();
    insulation = std::move(block);
    return true;
}

bool Meres::ParseLoopBlock()
{
    if (!CheckFixedBlock(LoopBlock::FixedLength, "a hurokellenallas adatblokk",
                         "Olvasasi hiba: Hurokellenallas adatblokk hossza nem %ld"))
        return false;
    auto block = std::make_unique<LoopBlock>();
    block->length = ReadSigned();
    limit[Kind::Loop] = ReadSigned();
    block->rAB = ReadWord();
    block->rA = ReadWord();
    block->rB = ReadWord();
    loop = std::move(block);
    return true;
}

bool Meres::ParseTdrInto(std::unique_ptr<TdrBlock>& target)
{
    if (!CheckFixedBlock(TdrBlock::FixedLength, "a TDR adatblokk",
                         "Olvasasi hiba: A TDR hibahely hossza nem %ld"))
        return false;
    auto block = std::make_unique<TdrBlock>();
    block->length = ReadSigned();
    block->velocity = ReadWord();
    // Each fault point comes as its distance word followed by its reflection word.
    for (std::size_t i = 0; i < TdrBlock::FaultPoints; ++i) {
        block->distance[i] = ReadWord();
        block->reflection[i] = ReadSigned();
    }
    target = std::move(block);
    return true;
}

bool Meres::ParseTdrBlock()
{
    return ParseTdrInto(tdr);
}

// Same layout as TDR, kept in its own holder.
bool Meres::ParseXtdrBlock()
{
    return ParseTdrInto(xtdr);
}

bool Meres::ParseLineVoltageBlock()
{
    if (!CheckFixedBlock(LineVoltageBlock::FixedLength, "a vonali feszultseg adatblokk",
                         "Olvasasi hiba: A vonali feszultseg hossza nem %ld"))
        return false;
    auto block = std::make_unique<LineVoltageBlock>();
    block->length = ReadSigned();
    block->dc = ReadSigned();
    block->ac = ReadWord();
    block->frequency = ReadSigned();
    lineVoltage = std::move(block);
    return true;
}

// Maps the kind to its slot in frequencyBlocks; a kind with no slot is refused as damaged.
bool Meres::ParseFrequencyBlock(MeasurementKind kind)
{
    const int index = FrequencyIndex(kind);
    if (index < 0) return RefuseDamaged();
    constexpr const char* what = "a frekvenciafuggo adatblokk";
    if (!Fits(FrequencyBlock::WordsBeforePoints * WordBytes)) return RefuseOutOfBounds(what);

    const int blockStart = readPosition;
    const std::int16_t length = ReadSigned();
    const std::int16_t rawLimit = ReadSigned();
    const unsigned start = ReadWord();
    const unsigned end = ReadWord();
    const std::int16_t summary = ReadSigned();

    // The point count is checked on the 0.1 kHz integers: scaled to kHz a
    // valid range would not always divide out exactly.
    const int step = end > MediumStepLimit ? CoarseStep : end > FineStepLimit ? MediumStep : FineStep;
    const int count = length - FrequencyBlock::WordsBeforePoints;
    const int span = static_cast<int>(end) - static_cast<int>(start);
    if (length < FrequencyBlock::WordsBeforePoints || span % step != 0 || span / step + 1 != count) {
        LogLine("Olvasasi hiba: freqkvenciafuggo adatblokk sertult");
        return RefuseDamaged();
    }
    // Rewinds to the length word, because length counts the five leading words as well as the
    // points.
    readPosition = blockStart;
    if (!Fits(length * WordBytes)) return RefuseOutOfBounds(what);
    // Skips to the first point; the five leading words were already read above.
    readPosition = blockStart + FrequencyBlock::WordsBeforePoints * WordBytes;

    const bool tenths = kind != Kind::LineImpedance;
    auto block = std::make_unique<FrequencyBlock>();
    block->length = length;
    block->count = static_cast<std::int16_t>(count);
    std::vector<std::int16_t> words(static_cast<std::size_t>(count));
    for (std::int16_t& word : words) word = ReadSigned();
    // Points stay as words with a scale of 0.1, or 1 for LineImpedance.
    block->points.SetWords(std::move(words), tenths ? Tenth : 1.0);
    block->start = start * Tenth;
    block->end = end * Tenth;
    block->summary = tenths ? summary * Tenth : summary;
    // The limit is scaled and then truncated to a whole number; for example, a raw limit of 157
    // gives 15.
    limit[kind] = tenths ? static_cast<std::int16_t>(rawLimit * Tenth) : rawLimit;
    block->step = step * Tenth;
    frequencyBlocks[static_cast<std::size_t>(index)] = std::move(block);
    return true;
}
