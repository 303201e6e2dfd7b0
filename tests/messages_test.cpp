// The shared message, question and hint helpers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/Hints.h"
#include "common/Messages.h"
#include "platform/WControls.h"
#include "platform/WForm.h"
#include "support/DialogScript.h"

namespace {

TEST(MenuTextToHint, DropsMnemonicsAndBracketsTheShortcut)
{
    const struct {
        const char* menuText;
        const char* hint;
    } cases[] = {
        {"Mérési eredmények &feltöltése a műszerről\tCtrl+F", "Mérési eredmények feltöltése a műszerről (Ctrl+F)"},
        {"Kiválasztott mérési eredmény fájlba írá&sa\tCtrl+S", "Kiválasztott mérési eredmény fájlba írása (Ctrl+S)"},
        {"A &főablak\tF1", "A főablak (F1)"},
        {"&Súgó", "Súgó"},
        {"Mérés törlése a listából", "Mérés törlése a listából"},  // no TAB: no parentheses
        {"Összes mérés eredményének mentése fájlb&a", "Összes mérés eredményének mentése fájlba"},
        {"a&&b", "ab"},
        {"\t", " ()"},
        {"", ""},
    };
    for (const auto& c : cases) {
        WString hint = "previous";
        MenuTextToHint(c.menuText, hint);
        EXPECT_EQ(hint, c.hint) << c.menuText;
    }
}

class StatusHint : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(form_.Create("ID_Log"));
        bar_ = std::make_unique<WStatusBar>();
        ASSERT_TRUE(bar_->Create(&form_));
    }
    void TearDown() override
    {
        // As a form's destroy handler does: the control goes before the window.
        bar_.reset();
        form_.DestroyWindow();
    }
    WModelessDialog form_;
    std::unique_ptr<WStatusBar> bar_;
};

TEST_F(StatusHint, WritesOnlyAChangedHint)
{
    WString shown;
    SetStatusHint("Súgó", shown, bar_.get());
    EXPECT_EQ(bar_->Text(), "Súgó");
    EXPECT_EQ(shown, "Súgó");

    // The same hint again (the mouse moving over the same button) leaves the
    // bar alone, even when something else wrote there meanwhile.
    bar_->SetText("other");
    SetStatusHint("Súgó", shown, bar_.get());
    EXPECT_EQ(bar_->Text(), "other");

    SetStatusHint("", shown, bar_.get());  // the bare form clears it
    EXPECT_EQ(bar_->Text(), "");
    EXPECT_EQ(shown, "");
}

TEST(SetStatusHint, WithoutADisplayChangesNothing)
{
    WString shown = "Súgó";
    SetStatusHint("Mérés törlése a listából", shown, nullptr);
    EXPECT_EQ(shown, "Súgó");
}

TEST(ShowMessage, KindChoosesCaptionAndIcon)
{
    DialogScript script;
    script.ExpectWarning("Nem sikerült megnyitni a soros portot.\nAz adatok le- és feltöltése nem lehetséges.");
    script.ExpectInformation("12 mérés, 3.5 kHz");
    script.ExpectInformation("-1");
    EXPECT_TRUE(ShowMessage(0, "Nem sikerült megnyitni a soros portot.\nAz adatok le- és feltöltése nem lehetséges."));
    EXPECT_TRUE(ShowMessage(1, "%ld mérés, %.1f kHz", 12L, 3.5));
    EXPECT_TRUE(ShowMessage(-1, "%d", -1));  // any kind but 0 informs
}

TEST(AskQuestion, TrueOnlyForOk)
{
    DialogScript script;
    script.ExpectQuestion("Valóban törli?", true);
    script.ExpectQuestion("Valóban törli?", false);
    script.ExpectMessage("Kérdés", "Valóban törli?", IDNO);  // anything but OK is no
    EXPECT_TRUE(AskQuestion("Valóban %s?", "törli"));
    EXPECT_FALSE(AskQuestion("Valóban %s?", "törli"));
    EXPECT_FALSE(AskQuestion("Valóban %s?", "törli"));
}

// The shared buffer holds 2999 bytes and a zero: a longer text is cut after its
// last whole character.
TEST(MessageCut, CutsAtTheLastWholeCharacter)
{
    const std::string e = "é";  // two bytes
    const struct {
        std::string text;
        std::size_t shownBytes;
    } cases[] = {
        {std::string(2999, 'a'), 2999},
        {std::string(3500, 'a'), 2999},
        {"a" + [&] { std::string s; for (int i = 0; i < 1499; ++i) s += e; return s; }(), 2999},
        {"ab" + [&] { std::string s; for (int i = 0; i < 1499; ++i) s += e; return s; }(), 2998},
        {std::string(2997, 'a') + "€", 2997},  // three bytes do not fit into two
    };
    for (const auto& c : cases) {
        DialogScript script;
        DialogScript::Expected expected{WShownKind::MessageBox, "Információ"};
        expected.anyText = true;
        expected.answer.button = IDOK;
        script.Expect(expected);
        DialogScript::Expected question{WShownKind::MessageBox, "Kérdés"};
        question.anyText = true;
        question.answer.button = IDOK;
        script.Expect(question);
        ShowMessage(1, "%s", c.text.c_str());
        AskQuestion("%s", c.text.c_str());
        ASSERT_EQ(script.Shown().size(), 2u);
        for (const WShownDialog& shown : script.Shown()) {
            EXPECT_EQ(shown.text.Length(), c.shownBytes) << c.text.size();
            EXPECT_EQ(shown.text.Std(), c.text.substr(0, c.shownBytes));
        }
    }
}

}  // namespace
