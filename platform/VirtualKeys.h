// Windows virtual key codes of the toolkit's keys, as the key events carry them.
#pragma once

namespace VirtualKey {
enum : int {
    Back = 8,
    Tab = 9,
    Return = 13,
    Shift = 16,
    Control = 17,
    Menu = 18,
    Escape = 27,
    Space = 32,
    Prior = 33,
    Next = 34,
    End = 35,
    Home = 36,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Insert = 45,
    Delete = 46,
    Digit0 = 0x30,
    LetterA = 0x41,
    F1 = 0x70,
};
constexpr int FunctionKeyCount = 24;
}

// 0 for a key without a virtual key code here.
int VirtualKeyOf(int qtKey);
// The toolkit key of a virtual key code; 0 when unknown.
int QtKeyOf(int virtualKey);
