// The eleven tab pages of the parameter editor: child dialogs in three
// layouts (a limit, a limit with a frequency range, the terminating
// resistance). Every page is 239 x 82 dialog units at 118, 112 of its owner.
#include "resources/ResourceData.h"

namespace {

using namespace WStyle;
namespace Class = WItemClass;

// Each page is a child window. ControlParent lets its controls join the owner's tab and dialog-key
// navigation.
constexpr WStyleBits PageStyle = Child | ControlParent | Visible;
constexpr const char* PageFont = "8.MS Sans Serif";
// AutoCheckBox toggles itself when clicked. Group starts a new group at each page's first control.
constexpr WStyleBits CheckBox = AutoCheckBox | Group | TabStop | Visible;
constexpr WStyleBits ValueBox = Border | TabStop | AutoHScroll | Visible;
constexpr WStyleBits CaptionLabel = Right | Notify | Visible;
constexpr WStyleBits UnitLabel = Left | NoWordWrap | Notify | Visible;
// A drop-down list, so only listed resistances can be chosen and none can be typed.
constexpr WStyleBits ResistanceList = DropDownList | NoIntegralHeight | VScroll | Visible;

// A control's position x, y and size cx, cy, in the page's units.
struct Place {
    int x, y, cx, cy;
};

WDialogTemplate Page(std::string_view name, std::vector<WDialogItemTemplate> items)
{
    return WDialogTemplate{name, "", 118, 112, 239, 82, PageStyle, PageFont, std::move(items)};
}

// The limit layout always puts the value box at 45, 25 and its caption at 5, 28. Only the check
// box and the unit label move from page to page, so their places are parameters.
WDialogTemplate LimitPage(std::string_view name, std::string_view check, Place checkPlace, std::string_view unit,
                          Place unitPlace)
{
    // Ids 101 to 104 run check box, value box, caption, unit, the same as the first four of
    // TabReflexios.
    return Page(name, {
        {101, Class::Button, checkPlace.x, checkPlace.y, checkPlace.cx, checkPlace.cy, CheckBox, check},
        {102, Class::Edit, 45, 25, 36, 13, ValueBox, ""},
        {103, Class::Static, 5, 28, 36, 8, CaptionLabel, "Határérték:"},
        {104, Class::Static, unitPlace.x, unitPlace.y, unitPlace.cx, unitPlace.cy, UnitLabel, unit},
    });
}

// The range layout; shift moves the boxes and their captions to the right.
struct RangeLook {
    std::string_view check;
    Place checkPlace;
    std::string_view unit;
    Place unitPlace;
    Place startUnitPlace;
    Place endUnitPlace;
    // Added to the x of the three value boxes and their four captions only; the check box and
    // units use their own places.
    int shift;
};

WDialogTemplate RangePage(std::string_view name, const RangeLook& look)
{
    const int s = look.shift;
    // Builds one item from a Place, so the list below can take computed places.
    const auto item = [](int id, std::string_view cls, Place p, WStyleBits style, std::string_view text) {
        return WDialogItemTemplate{id, cls, p.x, p.y, p.cx, p.cy, style, text};
    };
    // The boxes stand at y 26, 46 and 66 with x 67 + shift. With shift 10 they start at 77 and the
    // limit caption at 37. The list order, and so the tab order, puts the three boxes before the
    // two frequency captions.
    return Page(name, {
        item(101, Class::Button, look.checkPlace, CheckBox, look.check),
        item(102, Class::Static, look.unitPlace, UnitLabel, look.unit),
        item(103, Class::Static, look.startUnitPlace, UnitLabel, "[kHz]"),
        item(104, Class::Static, look.endUnitPlace, UnitLabel, "[kHz]"),
        item(105, Class::Edit, {67 + s, 26, 36, 13}, ValueBox, ""),
        item(106, Class::Static, {27 + s, 30, 36, 8}, CaptionLabel, "Határérték:"),
        item(107, Class::Edit, {67 + s, 46, 36, 13}, ValueBox, ""),
        item(108, Class::Edit, {67 + s, 66, 36, 13}, ValueBox, ""),
        item(109, Class::Static, {21 + s, 47, 46, 8}, CaptionLabel, "Minimum freq.:"),
        item(110, Class::Static, {19 + s, 68, 48, 8}, CaptionLabel, "Maximum freq.:"),
    });
}

// Shared by pages whose units stand at x 105, right of boxes that end at 67 + 36 = 103.
constexpr Place DecibelUnit{105, 28, 13, 8};
constexpr Place StartUnit{105, 47, 17, 8};
constexpr Place EndUnit{105, 68, 17, 8};

}  // namespace

const WDialogTemplate& TabSzigEllTemplate()
{
    // The unit label is 25 wide for "[MOhm]", against 19 for the loop page's "[Ohm]".
    static const WDialogTemplate t =
        LimitPage("ID_TabSzigEll", "Szigetelési ellenállás mérése", {5, 5, 102, 12}, "[MOhm]", {85, 28, 25, 8});
    return t;
}

const WDialogTemplate& TabHurokTemplate()
{
    static const WDialogTemplate t =
        LimitPage("ID_TabHurok", "Hurokellenállás mérése", {5, 5, 86, 12}, "[Ohm]", {85, 28, 19, 8});
    return t;
}

const WDialogTemplate& TabAtviteliTemplate()
{
    static const WDialogTemplate t = RangePage(
        "ID_TabAtviteli", {"Átviteli csillapítás mérése", {5, 5, 92, 12}, "[dB]", DecibelUnit, StartUnit, EndUnit, 0});
    return t;
}

const WDialogTemplate& TabVonaliTemplate()
{
    static const WDialogTemplate t = RangePage(
        "ID_TabVonali", {"Vonali zaj mérése", {5, 5, 68, 12}, "[dBm]", {105, 28, 18, 8}, StartUnit, EndUnit, 0});
    return t;
}

const WDialogTemplate& TabTavolvegiTemplate()
{
    static const WDialogTemplate t = RangePage(
        "ID_TabTavolvegi", {"Távolvégi áthallás mérése", {5, 5, 96, 12}, "[dB]", DecibelUnit, StartUnit, EndUnit, 0});
    return t;
}

const WDialogTemplate& TabKozelvegiTemplate()
{
    static const WDialogTemplate t = RangePage(
        "ID_TabKozelvegi", {"Közelvégi áthallás mérése", {5, 5, 95, 12}, "[dB]", DecibelUnit, StartUnit, EndUnit, 0});
    return t;
}

// Declared, bound and stacked in an order of its own.
const WDialogTemplate& TabReflexiosTemplate()
{
    // Boxes stand at x 65 and y 25, 45, 65, and the captions at x 25, 19, 17. The range layout
    // with shift 0 has them at 67 and y 26, 46, 66, with captions at 27, 21, 19, so no shift of
    // RangePage gives this page.
    static const WDialogTemplate t = Page("ID_TabReflexios", {
        {101, Class::Button, 5, 5, 100, 12, CheckBox, "Reflexiós csillapítás mérése"},
        {102, Class::Edit, 65, 25, 36, 13, ValueBox, ""},
        {103, Class::Static, 25, 28, 36, 8, CaptionLabel, "Határérték:"},
        {104, Class::Static, 105, 28, 13, 8, UnitLabel, "[dB]"},
        {105, Class::Edit, 65, 45, 36, 13, ValueBox, ""},
        {106, Class::Static, 105, 47, 17, 8, UnitLabel, "[kHz]"},
        {107, Class::Edit, 65, 65, 36, 13, ValueBox, ""},
        {108, Class::Static, 105, 68, 17, 8, UnitLabel, "[kHz]"},
        {109, Class::Static, 19, 46, 46, 8, CaptionLabel, "Minimum freq.:"},
        {110, Class::Static, 17, 67, 48, 8, CaptionLabel, "Maximum freq.:"},
    });
    return t;
}

const WDialogTemplate& TabVonaliImpTemplate()
{
    // With shift 10 the boxes stand at 77 and end at 113, so the units move to x 121 to stay right
    // of them.
    static const WDialogTemplate t = RangePage(
        "ID_TabVonaliImp", {"Vonali impedancia", {21, 6, 71, 12}, "[ohm] max.", {121, 25, 34, 8},
                            {121, 46, 16, 8}, {121, 68, 16, 8}, 10});
    return t;
}

const WDialogTemplate& TabJelzajTemplate()
{
    // The unit label at y 29 and the end unit at y 69 are each one unit lower than the shared
    // places, so those two are given here.
    static const WDialogTemplate t = RangePage(
        "ID_TabJelzaj", {"Jel - zaj viszony mérése", {5, 6, 87, 12}, "[dB]", {105, 29, 13, 8}, StartUnit,
                         {105, 69, 17, 8}, 0});
    return t;
}

const WDialogTemplate& TabJelzajathallasTemplate()
{
    // With shift 6 the boxes end at 109, and the units stand at 111.
    static const WDialogTemplate t = RangePage(
        "ID_TabJelzajathallas", {"Jel / zaj + áthallás mérése", {11, 6, 95, 12}, "[dB]", {111, 25, 24, 11},
                                 {111, 46, 24, 8}, {111, 68, 24, 8}, 6});
    return t;
}

const WDialogTemplate& TabLezaroTemplate()
{
    // The combo box's height of 77 includes its dropped-down list; closed, it shows one line.
    static const WDialogTemplate t = Page("ID_TabLezaro", {
        {101, Class::Button, 5, 6, 98, 12, CheckBox, "Lezáró ellenállás beállítása"},
        // Two lines high: the caption set at run time, "Lezáró ellenállás ",
        // wraps at its blank instead of losing its second word.
        {102, Class::Static, 5, 22, 36, 16, CaptionLabel, "Érték:"},
        {103, Class::ComboBox, 45, 22, 48, 77, ResistanceList, ""},
        {104, Class::Static, 100, 25, 19, 8, UnitLabel, "[Ohm]"},
    });
    return t;
}
