/*
 * Builds a measurement from the current list host's state, answers questions about it from its
 * header and result blocks, and takes it down along with its report and diagrams. In fault-finding
 * mode (qualification 0), every per-kind query uses the header's own kind in place of the
 * argument. In qualification mode, the header's kind masks decide pass and fail.
 */
#include "measurement/Meres.h"

#include <cstring>

#include "measurement/MeasurementListHost.h"
#include "measurement/MeasurementView.h"
#include "platform/WCodePage.h"

namespace {

int Bcd(std::uint8_t byte)
{
    // Turns one packed BCD byte into a number: 0x45 gives 4 * 10 + 5 = 45.
    return (byte >> 4) * 10 + (byte & 0x0F);
}

}  // namespace

Meres::Meres()
{
    MeasurementListHost* host = MeasurementListHost::Current();
    serial = host ? host->link : nullptr;
    header = std::make_unique<MeasurementHeader>();
    // The report maker gets the half-built measurement: the header and link are already set, but
    // unsaved is not.
    if (RecordMaker maker = CurrentRecordMaker()) record = maker(*this);
    unsaved = host && host->receiving;
}

Meres::~Meres()
{
    header.reset();
    DisposeMeasurementView(record);
    record = nullptr;
    FreeResultBlocks();
}

int Meres::FrequencyIndex(MeasurementKind kind)
{
    return KindIsFrequency(kind) ? static_cast<int>(kind - Kind::FirstFrequency) : -1;
}

MeasurementKind Meres::OwnOrGiven(MeasurementKind kind) const
{
    return header->qualification == 0 ? header->kinds : kind;
}

bool Meres::IsFrequencyKind(MeasurementKind kind) const
{
    return KindIsFrequency(OwnOrGiven(kind));
}

bool Meres::HasNoiseBandwidth(MeasurementKind kind) const
{
    return KindHasNoiseBandwidth(OwnOrGiven(kind));
}

bool Meres::UsesTerminatingResistance(MeasurementKind kind) const
{
    return KindUsesTerminatingResistance(OwnOrGiven(kind));
}

bool Meres::IsInvertedPlotKind(MeasurementKind kind) const
{
    return KindIsInvertedPlot(OwnOrGiven(kind));
}

FrequencyBlock* Meres::KindFrequencyBlock(MeasurementKind kind) const
{
    const int index = FrequencyIndex(OwnOrGiven(kind));
    // Index 0 is kind 3, so kind 5 maps to slot 2.
    return index < 0 ? nullptr : frequencyBlocks[static_cast<std::size_t>(index)].get();
}

std::uint32_t Meres::OperatorId() const
{
    return header->operatorId;
}

std::int32_t Meres::KindLimit(MeasurementKind kind) const
{
    // Kinds outside the limit array give 0, as fault-finding mode does.
    if (header->qualification == 0 || kind >= limit.size()) return 0;
    return limit[kind];
}

bool Meres::AllKindsPassed() const
{
    if (header->qualification == 0) return true;
    // Kind 0 is not checked, and a kind that was not measured counts as passed.
    for (MeasurementKind kind = 1; kind <= 14; ++kind)
        if (!KindPassed(kind)) return false;
    return true;
}

bool Meres::KindPassed(MeasurementKind kind) const
{
    if (header->qualification == 0) return true;
    // A kind fails only when it was both measured and flagged as failed.
    return !(KindBitSet(header->kinds, kind) && KindBitSet(header->failedKinds, kind));
}

WString Meres::MeasurementNameText() const
{
    if (header->qualification == 0) return "Hibakeresés";
    const char* name = header->deviceName.data();
    // The name is read up to its first zero byte or the array's end, then converted from
    // Windows-1250.
    return WString(Cp1250ToUtf8(std::string_view(name, strnlen(name, header->deviceName.size()))));
}

WString Meres::MeasurementDateText() const
{
    const auto& d = header->date;
    // Byte 1 holds the year's first two digits and byte 0 its last two, so 0x19 in byte 1 and 0x98
    // in byte 0 print as 1998.
    return WString::Format("%d%d%d%d.%.2d.%.2d. %.2d:%.2d", d[1] >> 4, d[1] & 0x0F, d[0] >> 4, d[0] & 0x0F,
                           Bcd(d[2]), Bcd(d[3]), Bcd(d[4]), Bcd(d[5]));
}

bool Meres::FreeResultBlocks()
{
    insulation.reset();
    loop.reset();
    for (auto& block : frequencyBlocks) block.reset();
    tdr.reset();
    xtdr.reset();
    lineVoltage.reset();
    return true;
}

bool Meres::CloseMeasurementDiagrams()
{
    for (auto& block : frequencyBlocks) {
        if (!block || !block->diagram) continue;
        MeasurementView* diagram = block->diagram;
        // The pointer is cleared before disposal, so the block never points at a deleted diagram.
        block->diagram = nullptr;
        DiagramList.RemoveItem(diagram);
        DisposeMeasurementView(diagram);
    }
    return true;
}
