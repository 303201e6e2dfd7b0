// The password dialog: OK only with an entry, five digits accepted and
// nothing else, every way out without OK gives 0 and no result.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "editor/Password.h"
#include "platform/WTestInput.h"
#include "support/DialogScript.h"

namespace {

// ASCII control codes sent as key presses: backspace, escape and carriage return.
constexpr int KeyBackspace = 8;
constexpr int KeyEscape = 27;
constexpr int KeyReturn = 13;
// The caption the modal form must have, and the message expected whenever the entry is not five
// digits.
constexpr const char* Title = "Jelszó megadása";
constexpr const char* FormText = "A jelszónak 5 darab számjegyből kell állnia.";

// Runs the dialog; steps act on it while it is open, as the user would.
int RunDialog(DialogScript& script, Password& dialog, std::function<void(Password&)> steps)
{
    // The script recognises the modal form by its caption and runs the steps while it is open;
    // Create returns only after the form closes, with its modal result.
    script.ExpectModalForm(Title, true, 0, [&dialog, steps](const WShownDialog&) { steps(dialog); });
    return dialog.Create("ID_Password");
}

TEST(PasswordDialog, OkIsEnabledExactlyWhileTheEntryIsNotEmpty)
{
    DialogScript script;
    Password dialog;
    dialog.prompt = "Adja meg a jelszót.";
    const int result = RunDialog(script, dialog, [](Password& d) {
        EXPECT_EQ(d.textb_label->Text(), "Adja meg a jelszót.");
        EXPECT_FALSE(d.cb_OK->IsEnabled());
        WTestInput::TypeText(d.textb_Password, "1");
        EXPECT_TRUE(d.cb_OK->IsEnabled());
        WTestInput::PressKey(d.textb_Password, KeyBackspace);
        EXPECT_FALSE(d.cb_OK->IsEnabled());
        WTestInput::TypeText(d.textb_Password, "123456");
        EXPECT_EQ(d.textb_Password->Text(), "12345");  // a sixth cannot be typed
        EXPECT_EQ(d.textb_Password->DisplayedText(), "*****");
        WTestInput::PressKey(d.textb_Password, KeyReturn);  // OK is the default button
    });
    // Return closes the form through OK, giving modal result 1 and the typed digits in result.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(dialog.result, "12345");
}

TEST(PasswordDialog, AnythingButFiveDigitsIsRefusedAndTheDialogStays)
{
    DialogScript script;
    Password dialog;
    std::vector<WString> kept;
    const int result = RunDialog(script, dialog, [&](Password& d) {
        // Too short, a letter and a blank each break the five-digit rule; each attempt must raise
        // the information box and leave the text as typed.
        for (const char* entry : {"1234", "12a45", "12 45"}) {
            d.textb_Password->SetText("");
            WTestInput::TypeText(d.textb_Password, entry);
            script.ExpectInformation(FormText);
            d.cb_OK->ClickEvent.Fire();
            EXPECT_TRUE(d.WindowExists()) << entry;
            kept.push_back(d.textb_Password->Text());
            EXPECT_EQ(d.result, "");
        }
        // Leading zeros count as digits, so this entry closes the form with no further message.
        d.textb_Password->SetText("00000");
        d.cb_OK->ClickEvent.Fire();
    });
    EXPECT_EQ(kept, (std::vector<WString>{"1234", "12a45", "12 45"}));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(dialog.result, "00000");
    // The form itself plus the three information boxes.
    EXPECT_EQ(script.Shown().size(), 4u);
}

TEST(PasswordDialog, CancelEscapeAndTheCloseBoxGiveZeroAndNoResult)
{
    // Cancel, Escape and the close box, each run against a fresh dialog and script.
    const std::vector<std::function<void(Password&)>> ways{
        [](Password& d) { d.cb_Cancel->ClickEvent.Fire(); },
        [](Password& d) { WTestInput::PressKey(d.textb_Password, KeyEscape); },
        [](Password& d) { WTestInput::ClickCloseBox(&d); },
    };
    for (std::size_t way = 0; way < ways.size(); ++way) {
        DialogScript script;
        Password dialog;
        dialog.result = "99999";  // from an earlier opening: wiped when the window is made
        const int result = RunDialog(script, dialog, [&](Password& d) {
            EXPECT_EQ(d.result, "");
            // A valid entry is typed first, so a 0 result shows that the exit ignores it.
            WTestInput::TypeText(d.textb_Password, "12345");
            ways[way](d);
        });
        EXPECT_EQ(result, 0) << way;
        EXPECT_EQ(dialog.result, "") << way;
        EXPECT_FALSE(dialog.WindowExists());
    }
}

}  // namespace
