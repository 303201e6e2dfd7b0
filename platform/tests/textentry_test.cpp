// What a multi-line box for a comment takes of the user's input: a '?' for a
// character Windows-1250 cannot hold, in its place, the caret after it and
// undo and redo as for any typing; the text limit against the user's typing
// only; and a text too long to lay out quickly shown by its front, the rest
// kept behind the box through every edit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <string>
#include <vector>

#include "platform/VirtualKeys.h"
#include "platform/WControls.h"
#include "platform/WForm.h"
#include "platform/WTestInput.h"
#include "platform/WTestTemplates.h"
#include "platform/tests/support/StandardKeys.h"
#include "platform/tests/support/TextPrinting.h"


namespace {

using namespace WStyle;

enum ItemId { IdMemo = 101, IdPlain };

const WDialogTemplate EntryForm{
    "TextEntryTest_Form",
    "Megjegyzés",
    0,
    0,
    240,
    140,
    Caption | SysMenu,
    "8.MS Sans Serif",
    {
        {IdMemo, WItemClass::Edit, 5, 5, 110, 120, MultiLine | WantReturn | VScroll | Border, ""},
        {IdPlain, WItemClass::Edit, 125, 5, 110, 120, MultiLine | WantReturn | VScroll | Border, ""},
    }};

constexpr int KeyV = 'V';
constexpr int KeyZ = 'Z';

class TextEntry : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestDialogTemplate(&EntryForm);
        ASSERT_TRUE(form.Create("TextEntryTest_Form"));
        ASSERT_TRUE(memo.Bind(&form, IdMemo));
        ASSERT_TRUE(plain.Bind(&form, IdPlain));
        memo.SetWindows1250Only(true);
        form.Show();
    }


    // Types each piece; a piece "<n" moves the caret n characters left.
    static void Type(WTextBox& box, const std::vector<std::string>& pieces)
    {
        for (const std::string& piece : pieces) {
            if (piece.starts_with("<")) {
                for (int i = std::stoi(piece.substr(1)); i > 0; --i) WTestInput::PressKey(&box, VirtualKey::Left);
            } else {
                WTestInput::TypeText(&box, piece.c_str());
            }
        }
    }

    WForm form;
    WTextBox memo;   // Windows-1250 only
    WTextBox plain;  // takes every character
};

TEST_F(TextEntry, ACharacterOutsideWindows1250BecomesAQuestionMarkWhereItWasTyped)
{
    const struct {
        std::vector<std::string> typed;
        const char* shown;
        int caret;
    } cases[] = {
        {{"érpár 0,4 mm² réz"}, "érpár 0,4 mm? réz", 17},
        {{"R=120Ω jó"}, "R=120? jó", 9},
        {{"abcdef", "<3", "ж", "X"}, "abc?Xdef", 5},
        {{"Őrző €", "<2", "日本", "✓"}, "Őrző??? €", 7},
        {{"mm", "\xF0\x9F\x98\x80", "2"}, "mm?2", 4},  // a character of two halves: one '?'
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        memo.SetText("");
        int changes = 0;
        const auto counting = memo.ChangeEvent.Connect([&](WEventData&) {
            ++changes;
            return false;
        });
        Type(memo, c.typed);
        EXPECT_EQ(memo.Text(), c.shown);
        EXPECT_EQ(memo.CaretPosition(), c.caret);
        EXPECT_GT(changes, 0);
        memo.ChangeEvent.Disconnect(counting);
    }
    // A box that is not for Windows-1250 takes them as typed.
    Type(plain, {"mm² Ω"});
    EXPECT_EQ(plain.Text(), "mm² Ω");
}

TEST_F(TextEntry, APasteAndAnInputMethodGiveQuestionMarksInPlaceToo)
{
    memo.SetText("eleje vége");
    memo.SetSelection(6, 6);
    QApplication::clipboard()->setText(QString::fromUtf8("R=120Ω, 2×0,4 mm²\n"));
    WTestInput::PressKey(&memo, KeyV, true);
    EXPECT_EQ(memo.Text(), "eleje R=120?, 2×0,4 mm?\r\nvége");
    EXPECT_EQ(memo.CaretPosition(), 24);

    // A selection the paste replaces.
    memo.SetSelection(0, 5);
    QApplication::clipboard()->setText(QString::fromUtf8("ж"));
    WTestInput::PressKey(&memo, KeyV, true);
    EXPECT_EQ(memo.Text(), "? R=120?, 2×0,4 mm?\r\nvége");
    EXPECT_EQ(memo.CaretPosition(), 1);

    // What an input method commits.
    memo.SetText("ab");
    memo.SetSelection(1, 1);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("Ωő"));
    QApplication::sendEvent(memo.Widget(), &commit);
    EXPECT_EQ(memo.Text(), "a?őb");
    EXPECT_EQ(memo.CaretPosition(), 3);
}

// Undo and redo go through a typed '?' exactly as through the same text
// typed with the '?' itself: the history keeps every step.
TEST_F(TextEntry, UndoAndRedoTreatTheQuestionMarkAsTyped)
{
    const struct {
        std::vector<std::string> typed;
        std::vector<std::string> asTyped;  // the same with '?' in place
    } cases[] = {
        {{"R=120Ω jó"}, {"R=120? jó"}},
        {{"abcdef", "<3", "ж", "X"}, {"abcdef", "<3", "?", "X"}},
        {{"egy ", "mm²", " kettő"}, {"egy ", "mm?", " kettő"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asTyped.front());
        memo.SetText("");
        plain.SetText("");
        Type(memo, c.typed);
        Type(plain, c.asTyped);
        ASSERT_EQ(memo.Text(), plain.Text());
        std::vector<WString> memoSteps;
        std::vector<WString> plainSteps;
        for (int i = 0; i < 4; ++i) {
            PressStandardKey(memo, QKeySequence::Undo);
            PressStandardKey(plain, QKeySequence::Undo);
            memoSteps.push_back(memo.Text());
            plainSteps.push_back(plain.Text());
        }
        EXPECT_EQ(memoSteps.back(), "") << "undo takes the typing back";
        for (int i = 0; i < 4; ++i) {
            PressStandardKey(memo, QKeySequence::Redo);
            PressStandardKey(plain, QKeySequence::Redo);
            memoSteps.push_back(memo.Text());
            plainSteps.push_back(plain.Text());
        }
        EXPECT_EQ(memoSteps, plainSteps);
        EXPECT_EQ(memo.Text(), plain.Text()) << "redo brings it all again";
    }
}

// The limit stops the user's typing and pasting at its count, as one edit
// that undo takes back whole; the program's texts are never cut, and a text
// the program made longer than the limit (a comment from a file) takes the
// user's edits whole.
TEST_F(TextEntry, TheLimitHoldsTheUsersTypingNeverTheProgramsText)
{
    memo.SetTextLimit(5);
    memo.SetText("1234");
    WTestInput::PressKey(&memo, VirtualKey::End);
    WTestInput::TypeText(&memo, "abc");
    EXPECT_EQ(memo.Text(), "1234a");
    PressStandardKey(memo, QKeySequence::Undo);
    EXPECT_EQ(memo.Text(), "1234") << "undo brings back nothing the limit cut";

    memo.SetText("12");
    memo.SetSelection(2, 2);
    QApplication::clipboard()->setText(QString::fromUtf8("ж\xF0\x9F\x98\x80xyz"));
    WTestInput::PressKey(&memo, KeyV, true);
    EXPECT_EQ(memo.Text(), "12??x");

    memo.SetText("hosszabb szöveg");
    EXPECT_EQ(memo.Text(), "hosszabb szöveg");
    WTestInput::PressKey(&memo, VirtualKey::Home);
    WTestInput::TypeText(&memo, "A ");
    EXPECT_EQ(memo.Text(), "A hosszabb szöveg");
}

TEST_F(TextEntry, ATextTooLongToShowQuicklyKeepsItsRestBehindTheBox)
{
    constexpr int Shown = WTextBox::LongTextShownCharacters;
    int changes = 0;
    memo.ChangeEvent.Connect([&](WEventData&) {
        ++changes;
        return false;
    });
    std::string lines;
    while (lines.size() < static_cast<std::size_t>(Shown) * 3) lines += "sor\r\n";
    const std::string wholeLines = lines.substr(0, static_cast<std::size_t>(Shown) / 4 * 5);  // 4 characters a line
    const struct {
        const char* name;
        std::string text;
        std::string shown;  // as Text() gives it
    } cases[] = {
        {"as long as shown", std::string(Shown, 'k'), std::string(Shown, 'k')},
        {"one more", std::string(Shown, 'k') + "m", std::string(Shown, 'k')},
        {"lines", lines, wholeLines},  // a line break counts once
        {"two halves", std::string(Shown - 1, 'k') + "\xF0\x9F\x98\x80" + "z", std::string(Shown - 1, 'k')},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(memo.SetLongText(c.text), c.shown != c.text);
        EXPECT_EQ(memo.Text().Std(), c.shown);
        EXPECT_EQ(memo.LongText().Std(), c.text);
        // An edit anywhere in the box, even of all it shows, keeps the rest.
        WTestInput::PressKey(&memo, VirtualKey::Home);
        WTestInput::TypeText(&memo, "Ő");
        EXPECT_EQ(memo.LongText().Std(), "Ő" + c.text);
        auto* edit = static_cast<QPlainTextEdit*>(memo.Widget());
        edit->selectAll();
        WTestInput::PressKey(&memo, VirtualKey::Delete);
        EXPECT_EQ(memo.LongText().Std(), c.text.substr(c.shown.size()));
    }
    EXPECT_EQ(changes, 2 * 5) << "the program's texts raise no change";
    memo.SetLongText(std::string(Shown, 'k') + "m");
    memo.SetText("új");
    EXPECT_EQ(memo.LongText(), "új") << "a text of the program's replaces the kept rest";
}

}  // namespace
