#include "editor/SequenceKinds.h"

#include <array>

#include "measurement/MeasurementKind.h"

namespace {

static_assert(Kind::Count == SequenceValueCount, "the record keeps one value per kind");

constexpr std::array<std::int16_t, SequenceValueCount> TabByKind{10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, NoTab, NoTab, NoTab};
constexpr std::array<std::uint16_t, SequenceValueCount> MaskByKind{
    0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020, 0x0040, 0x0080, 0x0100, 0x0200, 0x0400, 0, 0, 0};

}  // namespace

int TabOfKind(unsigned kind)
{
    return kind < TabByKind.size() ? TabByKind[kind] : NoTab;
}

int KindOfTab(int tab)
{
    if (tab < 0 || tab >= TabPageCount) return NoTab;
    return tab == TabPageCount - 1 ? 0 : tab + 1;
}

std::uint16_t MaskBitOfKind(unsigned kind)
{
    return kind < MaskByKind.size() ? MaskByKind[kind] : 0;
}

WString TabResetCaption(unsigned kind)
{
    return WString("  ") + KindName(kind);
}
