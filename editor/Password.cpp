/*
 * The password dialog's handlers: the window's creation clears the old result and shows the
 * prompt, and the check accepts only five decimal digits, storing them and ending the dialog with
 * 1. Every copy of the typed text that is let go is overwritten first.
 */
#include "editor/Password.h"

#include <algorithm>

#include "common/Messages.h"

namespace {

constexpr std::size_t PasswordLength = 5;
constexpr int InformationKind = 1;

// Overwrites the text's bytes before letting it go, so the digits do not stay
// behind in freed memory.
void Wipe(WString& text)
{
    std::string& bytes = text.Std();
    volatile char* at = bytes.data();
    // Writing through a volatile pointer keeps the zeroing from being dropped as a store that
    // nothing later reads.
    for (std::size_t i = 0; i < bytes.size(); ++i) at[i] = '\0';
    bytes.clear();
}

bool FiveDigits(const std::string& entry)
{
    return entry.size() == PasswordLength &&
           std::all_of(entry.begin(), entry.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

Password::~Password()
{
    if (WindowExists()) DestroyWindow();
    Wipe(result);
}

void Password::InitPasswordWindow()
{
    Wipe(result);
    SetCaption("Jelszó megadása");
    textb_label->SetText(prompt);
    textb_Password->SetFocus();
}

bool Password::CheckPassword(WEventData&)
{
    WString entry = textb_Password->Text();
    // A rejected entry is wiped and the dialog stays open, with the focus back in the box.
    if (!FiveDigits(entry.Std())) {
        Wipe(entry);
        ShowMessage(InformationKind, "A jelszónak 5 darab számjegyből kell állnia.");
        textb_Password->SetFocus();
        return false;
    }
    // The previous result is wiped before the assignment, so its bytes are overwritten rather than
    // simply released.
    Wipe(result);
    result = entry;
    Wipe(entry);
    EndDialog(1);
    return false;
}
