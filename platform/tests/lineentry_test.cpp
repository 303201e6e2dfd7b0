// What a single-line box takes of the user's input: a paste the box trims
// (the limit, a character Windows-1250 cannot hold, a line break) goes in as
// the user's own edit, one undo step as an untrimmed paste is; every way of
// putting text in keeps it to one line without control characters; and a
// text the program sets is shown from its start.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <functional>
#include <string>
#include <vector>

#include "platform/LineEntry.h"
#include "platform/WControls.h"
#include "platform/WExeApplication.h"
#include "platform/WForm.h"
#include "platform/WTestInput.h"
#include "platform/WTestTemplates.h"
#include "platform/tests/support/StandardKeys.h"
#include "platform/tests/support/TextPrinting.h"


namespace {

using namespace WStyle;

enum ItemId { IdName = 101, IdPlain, IdNarrow };
constexpr int NameLimit = 14;
constexpr int KeyV = 'V';
constexpr int UndoRedoSteps = 4;

const WDialogTemplate EntryForm{
    "LineEntryTest_Form",
    "Mérés neve",
    0,
    0,
    240,
    80,
    Caption | SysMenu,
    "8.MS Sans Serif",
    {
        {IdName, WItemClass::Edit, 5, 5, 110, 13, Border | AutoHScroll | TabStop | Visible, ""},
        {IdPlain, WItemClass::Edit, 125, 5, 110, 13, Border | AutoHScroll | TabStop | Visible, ""},
        {IdNarrow, WItemClass::Edit, 5, 30, 40, 13, Border | AutoHScroll | TabStop | Visible, ""},
    }};

class LineEntryTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestDialogTemplate(&EntryForm);
        ASSERT_TRUE(form.Create("LineEntryTest_Form"));
        ASSERT_TRUE(name.Bind(&form, IdName));
        ASSERT_TRUE(plain.Bind(&form, IdPlain));
        ASSERT_TRUE(narrow.Bind(&form, IdNarrow));
        name.SetWindows1250Only(true);
        name.SetTextLimit(NameLimit);
        form.Show();
    }

    static QLineEdit* Line(WTextBox& box) { return static_cast<QLineEdit*>(box.Widget()); }


    static void PasteWithKeys(WTextBox& box, const char* text)
    {
        QApplication::clipboard()->setText(QString::fromUtf8(text));
        WTestInput::PressKey(&box, KeyV, true);
    }

    // The box's texts as undo takes the steps back one by one, then as redo
    // brings them again.
    static std::vector<WString> UndoAndRedo(WTextBox& box)
    {
        std::vector<WString> steps;
        for (int i = 0; i < UndoRedoSteps; ++i) {
            PressStandardKey(box, QKeySequence::Undo);
            steps.push_back(box.Text());
        }
        for (int i = 0; i < UndoRedoSteps; ++i) {
            PressStandardKey(box, QKeySequence::Redo);
            steps.push_back(box.Text());
        }
        return steps;
    }

    WForm form;
    WTextBox name;    // 14 characters of Windows-1250
    WTextBox plain;   // takes every character
    WTextBox narrow;  // shows fewer characters than it holds
};

// A trimmed paste undoes and redoes step by step exactly as the untrimmed
// paste of what went in does in a box without rules, typing before and
// after it included.
TEST_F(LineEntryTest, ATrimmedPasteIsOneUndoStepAsAnUntrimmedOne)
{
    const struct {
        const char* typed;
        const char* pasted;
        const char* kept;  // what the box without rules is given
        const char* typedAfter;
        const char* shown;
    } cases[] = {
        {"ABCDEFGHIJ", "12345", "1234", "", "ABCDEFGHIJ1234"},
        {"AB", "Мérés ✓ 12", "érés  12", "Z", "ABérés  12Z"},
        {"", "ELSO\nMASODIK", "ELSO", "X", "ELSOX"},
        {"Mérés", "\t1\t2\r\n3", "12", "", "Mérés12"},
        {"ŐRSÉG", "\xF0\x9F\x98\x80-1", "-1", "", "ŐRSÉG-1"},  // a character of two halves goes whole
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        for (WTextBox* box : {&name, &plain}) box->SetText("");
        int changes = 0;
        const auto counting = name.ChangeEvent.Connect([&](WEventData&) {
            ++changes;
            return false;
        });
        WTestInput::TypeText(&name, c.typed);
        const int typedChanges = changes;
        PasteWithKeys(name, c.pasted);
        EXPECT_EQ(changes, typedChanges + 1) << "the paste is one change";
        WTestInput::TypeText(&name, c.typedAfter);
        name.ChangeEvent.Disconnect(counting);
        EXPECT_EQ(name.Text(), c.shown);
        EXPECT_EQ(name.CaretPosition(), name.TextLength());

        WTestInput::TypeText(&plain, c.typed);
        PasteWithKeys(plain, c.kept);
        WTestInput::TypeText(&plain, c.typedAfter);
        ASSERT_EQ(plain.Text(), name.Text());
        EXPECT_EQ(UndoAndRedo(name), UndoAndRedo(plain));
    }

    // The issue a technician meets: one Ctrl+Z takes the paste back alone.
    name.SetText("");
    WTestInput::TypeText(&name, "ABCDEFGHIJ");
    PasteWithKeys(name, "12345");
    EXPECT_EQ(name.Text(), "ABCDEFGHIJ1234");
    WTestInput::PressKey(&name, 'Z', true);
    EXPECT_EQ(name.Text(), "ABCDEFGHIJ");
}

// A paste over a selection has the room the selection leaves, and undo
// brings the selected text back.
TEST_F(LineEntryTest, APasteOverASelectionFitsTheRoomItLeaves)
{
    WTestInput::TypeText(&name, "ABCDEFGHIJ");
    name.SetSelection(2, 5);
    PasteWithKeys(name, "xyz123456789");
    EXPECT_EQ(name.Text(), "ABxyz1234FGHIJ");
    EXPECT_EQ(name.CaretPosition(), 9);
    WTestInput::PressKey(&name, 'Z', true);
    EXPECT_EQ(name.Text(), "ABCDEFGHIJ");
    // Nothing of it may go in: the selection stays as it was.
    name.SetSelection(2, 5);
    PasteWithKeys(name, "жж\n");
    EXPECT_EQ(name.Text(), "ABCDEFGHIJ");
    EXPECT_EQ(Line(name)->selectedText(), QString("CDE"));
}

// The paste keys, the context menu's paste, a drop and an input method's
// text: each keeps a text to its first line, without control characters, and
// undo and redo step through it as through the same way of putting in what
// went in.
TEST_F(LineEntryTest, EveryWayOfPuttingTextInKeepsOneLine)
{
    using PutIn = std::function<void(WTextBox&, const QString&)>;
    const PutIn contextMenuPaste = [](WTextBox& box, const QString& text) {
        QApplication::clipboard()->setText(text);
        box.SetFocus();
        const QPoint inside = box.Widget()->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, inside, box.Widget()->mapToGlobal(inside));
        QApplication::sendEvent(box.Widget(), &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* paste = LineEntry::PasteEntryOf(*menu);
        ASSERT_NE(paste, nullptr);
        paste->trigger();
        menu->close();
        WExeApplication::ProcessEvents();
    };
    const PutIn drop = [](WTextBox& box, const QString& text) {
        QMimeData data;
        data.setText(text);
        const QPoint inside = box.Widget()->rect().center();
        QDragEnterEvent enter(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.Widget(), &enter);
        QDropEvent event(QPointF(inside), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.Widget(), &event);
        EXPECT_TRUE(event.isAccepted());
    };
    const PutIn inputMethod = [](WTextBox& box, const QString& text) {
        box.SetFocus();
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box.Widget(), &commit);
    };
    const struct {
        const char* name;
        PutIn putIn;
    } ways[] = {
        {"Ctrl+V", [](WTextBox& box, const QString& text) { PasteWithKeys(box, text.toUtf8().constData()); }},
        {"Shift+Insert",
         [](WTextBox& box, const QString& text) {
             QApplication::clipboard()->setText(text);
             PressStandardKey(box, QKeySequence::Paste, 1);
         }},
        {"the context menu", contextMenuPaste},
        {"a drop", drop},
        {"an input method", inputMethod},
    };
    ASSERT_EQ(QKeySequence::keyBindings(QKeySequence::Paste).value(1), QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    const QString text = QString::fromUtf8("EL\tSO\nMÁSODIK\r\n");
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        for (WTextBox* box : {&name, &plain}) {
            box->SetText("");
            WTestInput::TypeText(box, "1-");
        }
        way.putIn(name, text);
        way.putIn(plain, QStringLiteral("ELSO"));
        EXPECT_EQ(name.Text(), "1-ELSO");
        ASSERT_EQ(plain.Text(), name.Text());
        EXPECT_EQ(UndoAndRedo(name), UndoAndRedo(plain));
    }
}

// As an edit box shows a text set into it: from its start, the caret at 0,
// however long the text is.
TEST_F(LineEntryTest, ATextTheProgramSetsIsShownFromItsStart)
{
    const WString longName("ŐRSÉG-ÜTŐ-1234 WWWWWWWWWWWWWW");
    narrow.SetText(longName);
    EXPECT_EQ(narrow.CaretPosition(), 0);
    const QImage shown = narrow.Widget()->grab().toImage();
    Line(narrow)->end(false);
    const QImage atTheEnd = narrow.Widget()->grab().toImage();
    Line(narrow)->home(false);
    const QImage atTheStart = narrow.Widget()->grab().toImage();
    ASSERT_NE(atTheEnd, atTheStart) << "the box must be too narrow for the text";
    EXPECT_EQ(shown, atTheStart);
    // The same for a text set again over one the user scrolled to its end.
    narrow.SetText(longName);
    EXPECT_EQ(narrow.Widget()->grab().toImage(), atTheStart);
}

}  // namespace
