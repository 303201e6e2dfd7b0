// What a single-line box takes of the user's input: a paste the box trims
// (the limit, a character Windows-1250 cannot hold, a line break) goes in as
// the user's own edit, one undo step as an untrimmed paste is, in an empty
// box too; every way of putting text in keeps it to one line without control
// characters, assistive technology's included, which reads the box as shown;
// and a text the program sets is shown from its start.
#include <gtest/gtest.h>

#include <QAccessible>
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
#include "platform/WQtText.h"
#include "platform/WTestAccessibility.h"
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
        toolkitLine = new QLineEdit(form.ClientWidget());
        toolkitLine->setGeometry(name.Widget()->geometry().translated(0, 50));
        form.Show();
    }

    static QLineEdit* Line(WTextBox& box) { return static_cast<QLineEdit*>(box.Widget()); }

    static void PasteWithKeys(WTextBox& box, const char* text)
    {
        QApplication::clipboard()->setText(QString::fromUtf8(text));
        WTestInput::PressKey(&box, KeyV, true);
    }

    // Keys straight into a line, one for each character.
    static void Type(QLineEdit* line, const QString& text)
    {
        line->setFocus(Qt::OtherFocusReason);
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(line, &press);
        }
        WExeApplication::ProcessEvents();
    }

    static void PressBackspace(QLineEdit* line)
    {
        line->setFocus(Qt::OtherFocusReason);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(line, &press);
        WExeApplication::ProcessEvents();
    }

    // The line's texts as undo takes the steps back one by one, then as redo
    // brings them again.
    static std::vector<WString> UndoAndRedo(QLineEdit* line)
    {
        std::vector<WString> steps;
        for (const auto action : {QKeySequence::Undo, QKeySequence::Redo}) {
            for (int i = 0; i < UndoRedoSteps; ++i) {
                PressStandardKey(line, action);
                steps.push_back(FromQString(line->text()));
            }
        }
        return steps;
    }

    using PutIn = std::function<void(QLineEdit*, const QString&)>;
    struct Way {
        const char* name;
        PutIn putIn;
    };

    static void ContextMenuPaste(QLineEdit* line, const QString& text)
    {
        QApplication::clipboard()->setText(text);
        line->setFocus(Qt::OtherFocusReason);
        const QPoint inside = line->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, inside, line->mapToGlobal(inside));
        QApplication::sendEvent(line, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* paste = LineEntry::PasteEntryOf(*menu);
        ASSERT_NE(paste, nullptr);
        EXPECT_EQ(paste->text().section(u'\t', 0, 0), QString::fromUtf8("&Beillesztés"));
        paste->trigger();
        menu->close();
        WExeApplication::ProcessEvents();
    }

    // Every way the user pastes where the platform has no selection: on X
    // the middle button's paste is driven on a real display.
    static std::vector<Way> PasteWays()
    {
        const auto withKey = [](int binding) {
            return [binding](QLineEdit* line, const QString& text) {
                QApplication::clipboard()->setText(text);
                PressStandardKey(line, QKeySequence::Paste, binding);
            };
        };
        EXPECT_EQ(QKeySequence::keyBindings(QKeySequence::Paste).value(0), QKeySequence(Qt::CTRL | Qt::Key_V));
        EXPECT_EQ(QKeySequence::keyBindings(QKeySequence::Paste).value(1), QKeySequence(Qt::SHIFT | Qt::Key_Insert));
        return {{"Ctrl+V", withKey(0)}, {"Shift+Insert", withKey(1)}, {"the context menu", ContextMenuPaste}};
    }

    WForm form;
    WTextBox name;    // 14 characters of Windows-1250
    WTextBox plain;   // takes every character
    WTextBox narrow;  // shows fewer characters than it holds
    QLineEdit* toolkitLine = nullptr;  // the toolkit's own line and paste, owned by the form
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
        EXPECT_EQ(UndoAndRedo(Line(name)), UndoAndRedo(Line(plain)));
    }

    // What a technician meets: one Ctrl+Z takes the paste back alone.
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

// However the box became empty, a paste into it is one undo step of its own,
// as the toolkit's own paste into its own line is: the first Ctrl+Z empties
// the box, the next brings back what was there, and redo brings the paste
// back whole, with no step between that changes nothing.
TEST_F(LineEntryTest, APasteIntoAnEmptyBoxIsAnUndoStepOfItsOwn)
{
    const struct {
        const char* name;
        std::function<void(QLineEdit*)> empty;
        std::vector<WString> steps;  // UndoAndRedo after "XY" went in
    } histories[] = {
        {"typed, all selected and deleted",
         [](QLineEdit* line) {
             Type(line, "KLMNOP");
             PressStandardKey(line, QKeySequence::SelectAll);
             PressBackspace(line);
         },
         {"", "KLMNOP", "", "", "KLMNOP", "", "XY", "XY"}},
        {"set by the program, all selected and deleted",
         [](QLineEdit* line) {
             line->setText("ABC");
             PressStandardKey(line, QKeySequence::SelectAll);
             PressBackspace(line);
         },
         {"", "ABC", "ABC", "ABC", "", "XY", "XY", "XY"}},
        {"typed and deleted letter by letter",
         [](QLineEdit* line) {
             Type(line, "KL");
             PressBackspace(line);
             PressBackspace(line);
         },
         {"", "KL", "", "", "KL", "", "XY", "XY"}},
        {"never filled", [](QLineEdit*) {}, {"", "", "", "", "XY", "XY", "XY", "XY"}},
    };
    for (const auto& history : histories) {
        for (const Way& way : PasteWays()) {
            for (WTextBox* box : {&name, &plain}) {
                SCOPED_TRACE(std::string(history.name) + ", " + way.name +
                             (box == &name ? ", the name box" : ", the plain box"));
                box->SetText("");
                toolkitLine->setText("");
                history.empty(Line(*box));
                history.empty(toolkitLine);
                way.putIn(Line(*box), "XY\nZ");
                way.putIn(toolkitLine, "XY");
                EXPECT_EQ(box->Text(), "XY");
                ASSERT_EQ(toolkitLine->text(), Line(*box)->text());
                const std::vector<WString> steps = UndoAndRedo(Line(*box));
                EXPECT_EQ(steps, history.steps);
                EXPECT_EQ(steps, UndoAndRedo(toolkitLine));
            }
        }
    }
}

// The paste keys, the context menu's paste, a drop and an input method's
// text: each keeps a text to its first line, without control characters, and
// undo and redo step through it as through the same way of putting in what
// went in.
TEST_F(LineEntryTest, EveryWayOfPuttingTextInKeepsOneLine)
{
    const PutIn drop = [](QLineEdit* line, const QString& text) {
        QMimeData data;
        data.setText(text);
        const QPoint inside = line->rect().center();
        QDragEnterEvent enter(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(line, &enter);
        QDropEvent event(QPointF(inside), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(line, &event);
        EXPECT_TRUE(event.isAccepted());
    };
    const PutIn inputMethod = [](QLineEdit* line, const QString& text) {
        line->setFocus(Qt::OtherFocusReason);
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(line, &commit);
    };
    std::vector<Way> ways = PasteWays();
    ways.push_back({"a drop", drop});
    ways.push_back({"an input method", inputMethod});
    const QString text = QString::fromUtf8("EL\tSO\nMÁSODIK\r\n");
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        for (WTextBox* box : {&name, &plain}) {
            box->SetText("");
            WTestInput::TypeText(box, "1-");
        }
        way.putIn(Line(name), text);
        way.putIn(Line(plain), QStringLiteral("ELSO"));
        EXPECT_EQ(name.Text(), "1-ELSO");
        ASSERT_EQ(plain.Text(), name.Text());
        EXPECT_EQ(UndoAndRedo(Line(name)), UndoAndRedo(Line(plain)));
    }
}

// What an on-screen keyboard or a screen reader puts in through the
// accessibility interface (the value it sets, AT-SPI's SetTextContents, a
// text it inserts or puts in place of a part) passes the box's filter as a
// paste: its first line, no control character, the code page, the limit.
// The program hears it as the user's edit, and one undo takes it back.
TEST_F(LineEntryTest, TextFromAssistiveTechnologyIsFilteredAsAPaste)
{
    using Edit = std::function<void(WTextBox&)>;
    const auto editable = [](WTextBox& box) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box.Widget());
        return iface ? iface->editableTextInterface() : nullptr;
    };
    const struct {
        const char* what;
        const char* typed;
        Edit edit;
        const char* shown;
    } cases[] = {
        {"the value set", "OLD",
         [](WTextBox& box) {
             QAccessible::queryAccessibleInterface(box.Widget())->setText(QAccessible::Value, "AT\nSPI\tX");
         },
         "AT"},
        {"SetTextContents", "OLD",
         [](WTextBox& box) { EXPECT_TRUE(WTestAccessibility::SetTextContents(box, "AT\nSPI\tX")); }, "AT"},
        {"a text inserted", "ABCD", [&](WTextBox& box) { editable(box)->insertText(2, "x\ty\u2028z"); }, "ABxyCD"},
        {"a part replaced", "ABCD",
         [&](WTextBox& box) { editable(box)->replaceText(1, 3, QString::fromUtf8("ő\x07ж✓")); }, "AőD"},
        {"past the limit", "ABCDEFGHIJ", [&](WTextBox& box) { editable(box)->insertText(10, "12345"); },
         "ABCDEFGHIJ1234"},
        {"a part deleted", "ABCD", [&](WTextBox& box) { editable(box)->deleteText(1, 3); }, "AD"},
    };
    ASSERT_NE(editable(name), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        name.SetText("");
        WTestInput::TypeText(&name, c.typed);
        int changes = 0;
        const auto counting = name.ChangeEvent.Connect([&](WEventData&) {
            ++changes;
            return false;
        });
        c.edit(name);
        name.ChangeEvent.Disconnect(counting);
        EXPECT_EQ(name.Text(), c.shown);
        EXPECT_EQ(changes, 1) << "the user's edit";
        PressStandardKey(name, QKeySequence::Undo);
        EXPECT_EQ(name.Text(), c.typed);
        PressStandardKey(name, QKeySequence::Redo);
        EXPECT_EQ(name.Text(), c.shown);
    }

    // Nothing of it may go in: the text, the caret and the selection stay.
    name.SetText("ABCD");
    name.SetSelection(1, 3);
    EXPECT_TRUE(WTestAccessibility::SetTextContents(name, "жж\n"));
    EXPECT_EQ(name.Text(), "ABCD");
    EXPECT_EQ(Line(name)->selectedText(), QString("BC"));
    EXPECT_EQ(name.CaretPosition(), 3);

    // A box the user may not edit takes nothing from assistive technology either.
    narrow.SetText("FIX");
    narrow.SetReadOnly(true);
    EXPECT_TRUE(WTestAccessibility::SetTextContents(narrow, "UJ"));
    editable(narrow)->deleteText(0, 3);
    EXPECT_EQ(narrow.Text(), "FIX");
    const QAccessible::State state = QAccessible::queryAccessibleInterface(narrow.Widget())->state();
    EXPECT_TRUE(state.readOnly);
    EXPECT_FALSE(state.editable);
}

// Assistive technology reads a box as it is shown: the text (a password's
// echo characters only), the caret, the selection, and each character where
// the scrolled line shows it, so that the point it names is that character's.
TEST_F(LineEntryTest, AssistiveTechnologyReadsTheBoxAsShown)
{
    const QString longName = QString::fromUtf8("ŐRSÉG-ÜTŐ-1234 WWWWWWWWWWWWWW");
    narrow.SetText(FromQString(longName));
    Line(narrow)->end(false);
    narrow.SetSelection(2, 5);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(narrow.Widget());
    ASSERT_NE(iface, nullptr);
    QAccessibleTextInterface* text = iface->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(WTestAccessibility::Of(narrow).role, "text");
    EXPECT_EQ(iface->text(QAccessible::Value), longName);
    EXPECT_EQ(text->characterCount(), longName.size());
    EXPECT_EQ(text->text(2, 5), QString::fromUtf8("SÉG"));
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(2, 5));
    EXPECT_EQ(text->cursorPosition(), 5);

    // Scrolled to its end, the line shows its last characters (it scrolls as
    // it is drawn).
    Line(narrow)->end(false);
    narrow.Widget()->grab();
    const QRect box(narrow.Widget()->mapToGlobal(QPoint(0, 0)), narrow.Widget()->size());
    for (const int offset : {static_cast<int>(longName.size()) - 1, static_cast<int>(longName.size()) - 4}) {
        const QRect character = text->characterRect(offset);
        EXPECT_TRUE(box.contains(character.center())) << offset;
        EXPECT_EQ(text->offsetAtPoint(QPoint(character.left() + 1, character.center().y())), offset);
    }

    plain.SetText("titok");
    plain.SetPasswordChar('*');
    EXPECT_EQ(QAccessible::queryAccessibleInterface(plain.Widget())->text(QAccessible::Value), QString("*****"));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(plain.Widget())->state().passwordEdit);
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
