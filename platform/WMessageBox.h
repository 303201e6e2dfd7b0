// Message boxes: application-modal, above the window the user is in.
#pragma once

#include "platform/WString.h"

namespace WMessageBoxFlags {
enum : unsigned {
    Ok = 0x0,
    OkCancel = 0x1,
    YesNo = 0x4,
    IconStop = 0x10,
    IconQuestion = 0x20,
    IconWarning = 0x30,
    IconInformation = 0x40,
    ButtonMask = 0x0F,
    IconMask = 0xF0,
};
}

enum WMessageBoxResult { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

class WMessageBox {
public:
    // Shows the box and returns the button chosen; closing it (Escape or the
    // close box) gives IDCANCEL, or IDNO for a Yes/No box.
    static int Show(const WString& caption, const WString& text, unsigned flags);
};
