/*
 * Translates between the toolkit's key codes and Windows virtual key codes, in both directions.
 * Letters, digits and function keys map by their offset inside a contiguous range. Every other key
 * goes through the NamedKeys pair table, which VirtualKeyOf and QtKeyOf both search from the
 * front. Either function returns 0 for a key it does not know.
 */
#include "platform/VirtualKeys.h"

#include <Qt>
#include <utility>

namespace {

// Each pair is a toolkit key and its virtual key, and the one table serves both directions;
// Key_Return and Key_Enter both give Return.
constexpr std::pair<int, int> NamedKeys[] = {
    {Qt::Key_Backspace, VirtualKey::Back},   {Qt::Key_Tab, VirtualKey::Tab},
    {Qt::Key_Return, VirtualKey::Return},    {Qt::Key_Enter, VirtualKey::Return},
    {Qt::Key_Shift, VirtualKey::Shift},      {Qt::Key_Control, VirtualKey::Control},
    {Qt::Key_Alt, VirtualKey::Menu},         {Qt::Key_Escape, VirtualKey::Escape},
    {Qt::Key_Space, VirtualKey::Space},      {Qt::Key_PageUp, VirtualKey::Prior},
    {Qt::Key_PageDown, VirtualKey::Next},    {Qt::Key_End, VirtualKey::End},
    {Qt::Key_Home, VirtualKey::Home},        {Qt::Key_Left, VirtualKey::Left},
    {Qt::Key_Up, VirtualKey::Up},            {Qt::Key_Right, VirtualKey::Right},
    {Qt::Key_Down, VirtualKey::Down},        {Qt::Key_Insert, VirtualKey::Insert},
    {Qt::Key_Delete, VirtualKey::Delete},
};

}  // namespace

int VirtualKeyOf(int qtKey)
{
    // Example: Qt::Key_C is two past Key_A, so it gives LetterA + 2.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return VirtualKey::LetterA + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return VirtualKey::Digit0 + (qtKey - Qt::Key_0);
    // Only FunctionKeyCount keys are mapped, F1 to F24; Qt::Key_F25 and later keys fall through to
    // the table and give 0.
    if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + VirtualKey::FunctionKeyCount)
        return VirtualKey::F1 + (qtKey - Qt::Key_F1);
    for (const auto& [qt, vk] : NamedKeys)
        if (qt == qtKey) return vk;
    return 0;
}

int QtKeyOf(int virtualKey)
{
    if (virtualKey >= VirtualKey::LetterA && virtualKey < VirtualKey::LetterA + 26)
        return Qt::Key_A + (virtualKey - VirtualKey::LetterA);
    if (virtualKey >= VirtualKey::Digit0 && virtualKey < VirtualKey::Digit0 + 10)
        return Qt::Key_0 + (virtualKey - VirtualKey::Digit0);
    if (virtualKey >= VirtualKey::F1 && virtualKey < VirtualKey::F1 + VirtualKey::FunctionKeyCount)
        return Qt::Key_F1 + (virtualKey - VirtualKey::F1);
    // The first matching pair wins, so Return always gives back Key_Return, never Key_Enter.
    for (const auto& [qt, vk] : NamedKeys)
        if (vk == virtualKey) return qt;
    return 0;
}
