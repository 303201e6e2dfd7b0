// One measurement: its header, one result block per measured kind, the limit
// applied per kind, the transfer bytes as they arrived, the user's memo, the
// title of its result file, the unsaved mark and its report object.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "measurement/MeasurementHeader.h"
#include "measurement/MeasurementKind.h"
#include "measurement/ResultBlocks.h"
#include "measurement/SharedText.h"
#include "platform/WObject.h"
#include "platform/WString.h"

class LittleEndianReader;
class MeasurementLink;
class MeasurementView;
class WAtomicFile;

// The most bytes of one transfer.
constexpr int MaxTransferBytes = 5000;
// The fewest: a header and the checksum word; shorter holds no measurement.
constexpr int MinTransferBytes = 18;

class Meres : public WObject {
public:
    // Empty memo and file title, the current host's serial link and unsaved
    // mark (receiving), a zeroed header, no blocks, a new report object.
    Meres();
    // Deletes the header, closes the report's window and deletes the report,
    // frees the blocks. Diagrams are left to CloseMeasurementDiagrams.
    ~Meres() override;

    std::unique_ptr<MeasurementHeader> header;
    std::unique_ptr<InsulationBlock> insulation;  // kind 1
    std::unique_ptr<LoopBlock> loop;              // kind 2
    std::array<std::unique_ptr<FrequencyBlock>, Kind::FrequencyCount> frequencyBlocks;  // kinds 3 to 10
    std::unique_ptr<TdrBlock> tdr;                // kind 11
    std::unique_ptr<TdrBlock> xtdr;               // kind 12
    std::unique_ptr<LineVoltageBlock> lineVoltage;  // kind 13
    // Per kind, as decoded: kinds 1, 2 and 8 as received, the other frequency
    // kinds in whole units; meaningful only where the kind's block exists.
    std::array<std::int16_t, Kind::Count> limit{};
    bool unsaved = false;  // kept beside the limits, where it costs no padding
    MeasurementView* record = nullptr;  // owned
    // The transfer exactly as received or read back, checksum word included.
    std::vector<std::uint8_t> raw;
    int rawCount = 0;
    int readPosition = 0;  // byte index of the next word to decode
    WString memo;       // UTF-8 inside, Windows-1250 in transfers and files
    // The result file's name without folder and extension, one copy for all
    // the measurements of the file.
    SharedText fileTitle;
    MeasurementLink* serial = nullptr;  // not owned

    // The kind table's columns; in fault-finding mode they answer for the
    // measurement's own kind whatever the argument.
    bool IsFrequencyKind(MeasurementKind kind) const;
    bool HasNoiseBandwidth(MeasurementKind kind) const;
    bool UsesTerminatingResistance(MeasurementKind kind) const;
    bool IsInvertedPlotKind(MeasurementKind kind) const;
    // The block of kind 3 to 10 (fault finding: of the own kind), or null.
    FrequencyBlock* KindFrequencyBlock(MeasurementKind kind) const;

    std::uint32_t OperatorId() const;
    // 0 in fault-finding mode, else the kind's limit.
    std::int32_t KindLimit(MeasurementKind kind) const;
    bool AllKindsPassed() const;
    bool KindPassed(MeasurementKind kind) const;
    // The device name (qualification) or "Hibakeresés".
    WString MeasurementNameText() const;
    // "1998.11.30. 09:45" from the BCD date bytes.
    WString MeasurementDateText() const;

    bool FreeResultBlocks();
    // Closes, deletes and unlists the diagrams of the frequency blocks.
    bool CloseMeasurementDiagrams();

    // Receiving and decoding a transfer.
    bool ReceiveMeasurement();
    // Frees the blocks, decodes the header and the mode's blocks from raw.
    bool DecodeTransfer();
    bool ParseMeasurementHeader();
    bool ParseFaultFindingResult();
    bool ParseQualificationResults();
    bool ParseInsulationBlock();
    bool ParseLoopBlock();
    bool ParseFrequencyBlock(MeasurementKind kind);
    bool ParseTdrBlock();
    bool ParseXtdrBlock();
    bool ParseLineVoltageBlock();

    // Result files. The memo the measurement gets when saved into a file of
    // this title: the title replaces the front only when the memo begins with
    // the current file title and a point; otherwise it is put in front.
    WString SavedMemo(const WString& title) const;
    // Writes the record with the memo it gets under title; changes nothing in
    // the measurement (that waits until the whole file is in place).
    bool WriteResultRecord(WAtomicFile& file, const WString& title) const;
    // After the file is in place: the new memo, the file title, saved.
    void MarkSaved(const SharedText& title);

private:
    // The bytes of raw left to decode, from readPosition up to the checksum.
    LittleEndianReader Unread() const;
    bool Fits(int bytes) const;
    std::uint16_t ReadWord();
    // The next count bytes as they are; nothing when they are not all there.
    void ReadBytes(void* out, std::size_t count);
    std::int16_t ReadSigned() { return static_cast<std::int16_t>(ReadWord()); }
    bool RefuseOutOfBounds(const char* what);
    // The length word is there and right, and the whole block was received.
    bool CheckFixedBlock(int fixedLength, const char* what, const char* lengthLine);
    bool ParseTdrInto(std::unique_ptr<TdrBlock>& block);
    // The frequency kind's index into frequencyBlocks, or -1.
    static int FrequencyIndex(MeasurementKind kind);
    MeasurementKind OwnOrGiven(MeasurementKind kind) const;
};
