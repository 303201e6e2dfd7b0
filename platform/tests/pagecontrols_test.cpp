// The controls of tabbed forms: check boxes, drop-down lists, list boxes with
// data and selection, the typing limits of text boxes, password echo, the
// multi-row tab control with its pages, child forms and the default button.
// Each event under test must come from the user's action and never from the
// program's own change.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QKeyEvent>
#include <QLocale>
#include <memory>
#include <string>
#include <vector>

#include "platform/WControls.h"
#include "platform/WExeApplication.h"
#include "platform/WForm.h"
#include "platform/WResources.h"
#include "platform/WTabControl.h"
#include "platform/WTestInput.h"
#include "platform/WTestTemplates.h"

namespace {

using namespace WStyle;

// IdCheck is 101, so the following ids run from 102 (IdCombo) to 107 (IdOk). HostForm gives each
// item one of these ids, and SetUp binds a wrapper by the same id.
enum ItemId { IdCheck = 101, IdCombo, IdList, IdLine, IdSecret, IdTabs, IdOk };
// This has the same value as IdCheck, but it lives in PageForm, so Bind on a page finds this check
// box and not the host's.
constexpr int PageCheck = 101;
// These are the key values that WTestInput::PressKey takes, in the same form as the ' ' and 'V'
// passed elsewhere in this file.
constexpr int KeyLeft = 37;
constexpr int KeyUp = 38;
constexpr int KeyDown = 40;
constexpr int KeyReturn = 13;
// Tabs::SetUp passes this as the item width, and the tab tests check that it widens no tab. Eleven
// tabs are enough to wrap onto at least two rows, which the first tab test asserts.
constexpr int TabWidth = 96;
constexpr int TabCount = 11;

// SetUp registers this template under its name before form.Create looks it up. The combo box's
// height of 77 is the extent of its dropped list, and a test checks that the closed box stays
// shorter than that.
const WDialogTemplate HostForm{
    "PageControlsTest_Form", "Lapok", 0, 0, 367, 223, Caption | SysMenu, "8.MS Sans Serif",
    {
        {IdCheck, WItemClass::Button, 5, 5, 100, 12, AutoCheckBox | TabStop | Visible, "Mérés"},
        {IdCombo, WItemClass::ComboBox, 5, 22, 48, 77, DropDownList | VScroll | Visible, ""},
        {IdList, WItemClass::ListBox, 5, 45, 100, 100, Sorted | VScroll | Border | TabStop | Visible, ""},
        {IdLine, WItemClass::Edit, 5, 150, 60, 13, Border | AutoHScroll | TabStop | Visible, ""},
        {IdSecret, WItemClass::Edit, 5, 170, 60, 13, Border | Password | TabStop | Visible, ""},
        {IdTabs, WItemClass::TabControl, 115, 65, 245, 131, MultiLineTabs | TabStop | Visible, ""},
        {IdOk, WItemClass::Button, 70, 170, 40, 15, PushButton | TabStop | Visible, "OK"},
    }};

// Its Child style is why pages created from it are no top-level windows, which one tab test checks
// with isWindow.
const WDialogTemplate PageForm{
    "PageControlsTest_Page", "", 118, 112, 239, 82, Child | ControlParent | Visible, "8.MS Sans Serif",
    {{PageCheck, WItemClass::Button, 5, 5, 100, 12, AutoCheckBox | TabStop | Visible, "Lap"}}};

// Counts the firings of one event.
struct Counter {
    // The handler captures this, so the Counter must stay alive while its event can fire. Tests
    // reset count by assigning it between cases.
    explicit Counter(WEvent& event)
    {
        event.Connect([this](WEventData&) {
            ++count;
            return false;
        });
    }
    int count = 0;
};

class PageControls : public testing::Test {
protected:
    // A failed ASSERT here stops the test before its body runs. The templates must be registered
    // before Create, and Create must succeed before any Bind.
    void SetUp() override
    {
        RegisterTestDialogTemplate(&HostForm);
        RegisterTestDialogTemplate(&PageForm);
        ASSERT_TRUE(form.Create("PageControlsTest_Form"));
        ASSERT_TRUE(check.Bind(&form, IdCheck));
        ASSERT_TRUE(combo.Bind(&form, IdCombo));
        ASSERT_TRUE(list.Bind(&form, IdList));
        ASSERT_TRUE(line.Bind(&form, IdLine));
        ASSERT_TRUE(secret.Bind(&form, IdSecret));
        ASSERT_TRUE(tabs.Bind(&form, IdTabs));
        ASSERT_TRUE(ok.Bind(&form, IdOk));
        // The form is shown last, after every wrapper is bound, and before any test sends input to
        // it.
        form.Show();
    }

    // Clicks the list entry as the user would.
    void ClickEntry(int index)
    {
        // The click lands at the centre of the entry's visual rectangle and goes through
        // WTestInput as the user's does, unlike list.Select.
        auto* widget = static_cast<QListWidget*>(list.Widget());
        const QRect rect = widget->visualItemRect(widget->item(index));
        WTestInput::Click(&list, rect.center().x(), rect.center().y());
    }
    void ClickTab(int index)
    {
        // The click lands at the tab's centre by integer halving: for example, left 0, right 96,
        // top 0 and bottom 25 give the point (48, 12).
        const WRect tab = tabs.TabRect(index);
        WTestInput::Click(&tabs, (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    }
    // A key the way a keyboard sends it to the focused widget, with
    // modifiers the test library's keys do not have.
    static void ClickKey(WControl& control, Qt::Key key, Qt::KeyboardModifiers modifiers, const char* text)
    {
        // The window is activated and the control focused before sending, because sendEvent
        // delivers to the focused widget taken here. A failed ASSERT_EQ returns only from this
        // helper, not from the test.
        QApplication::setActiveWindow(control.Widget()->window());
        control.SetFocus();
        QWidget* focused = QApplication::focusWidget();
        ASSERT_EQ(focused, control.Widget());
        // The press and the release carry the same key, modifiers and text, and both are delivered
        // synchronously by sendEvent.
        QKeyEvent press(QEvent::KeyPress, key, modifiers, QString::fromUtf8(text));
        QApplication::sendEvent(focused, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString::fromUtf8(text));
        QApplication::sendEvent(focused, &release);
    }
    std::vector<std::string> ListTexts() const
    {
        std::vector<std::string> texts;
        // The texts are read in display order, so comparing them checks the order that sorting
        // produced.
        for (int i = 0; i < list.Count(); ++i) texts.push_back(list.ItemText(i).Std());
        return texts;
    }

    WForm form;
    WCheckBox check;
    WComboBox combo;
    WListBox list;
    WTextBox line;
    WTextBox secret;
    WTabControl tabs;
    WCommandButton ok;
};

TEST_F(PageControls, ACheckBoxTicksItselfOnTheUsersClickAndSetCheckRaisesNoClick)
{
    Counter clicks(check.ClickEvent);
    bool tickedInHandler = false;
    check.ClickEvent.Connect([&](WEventData&) {
        tickedInHandler = check.IsChecked();
        return false;
    });
    // Ticking and unticking by program must raise no ClickEvent. The count below stays 0.
    check.SetCheck(true);
    check.SetCheck(false);
    EXPECT_EQ(clicks.count, 0);
    // The user's space press is the first click, and the check box is already ticked when the
    // handler reads it.
    WTestInput::PressKey(&check, ' ');
    EXPECT_EQ(clicks.count, 1);
    EXPECT_TRUE(tickedInHandler);  // the tick is there when the handler runs
    // The click at x = 4 is on the box's left part. It unticks the box that the space press
    // ticked, so IsChecked ends false.
    WTestInput::Click(&check, 4, check.Widget()->height() / 2);
    EXPECT_EQ(clicks.count, 2);
    EXPECT_FALSE(check.IsChecked());
}

TEST_F(PageControls, ACheckBoxSizesItselfToItsText)
{
    // With auto-size on, a longer text must widen the box at least to its size hint.
    check.SetAutoSize(true);
    const int shortWidth = check.Widget()->width();
    check.SetText("Szigetelési ellenállás mérése");
    EXPECT_GT(check.Widget()->width(), shortWidth);
    EXPECT_GE(check.Widget()->width(), check.Widget()->sizeHint().width());
}

TEST_F(PageControls, ADropDownListStartsWithoutSelectionAndSelectsOnlyWhatExists)
{
    for (const char* text : {"75", "100", "120"}) combo.Append(text);
    EXPECT_EQ(combo.Count(), 3);
    EXPECT_EQ(combo.SelectedIndex(), -1);
    EXPECT_EQ(combo.ItemText(1), "100");
    // Index 3 is one past the three entries, and it reads back as an empty string.
    EXPECT_EQ(combo.ItemText(3), "");
    combo.Select(2);
    EXPECT_EQ(combo.SelectedIndex(), 2);
    // Each out-of-range index, both above and negative, clears a selection of 2 to -1 rather than
    // leaving it.
    for (int outside : {3, -1, -7}) {
        combo.Select(2);
        combo.Select(outside);
        EXPECT_EQ(combo.SelectedIndex(), -1) << outside;
    }
    // The DropDownList style gives a box the user cannot type into.
    EXPECT_FALSE(static_cast<QComboBox*>(combo.Widget())->isEditable());
}

TEST_F(PageControls, ADropDownListFiresSelectEventForTheUsersChoiceOnly)
{
    for (const char* text : {"75", "100", "120"}) combo.Append(text);
    Counter selections(combo.SelectEvent);
    // The program's Select(0) is silent. The user's Down key then moves from 0 to 1 and fires
    // once.
    combo.Select(0);
    EXPECT_EQ(selections.count, 0);
    WTestInput::PressKey(&combo, KeyDown);
    EXPECT_EQ(selections.count, 1);
    EXPECT_EQ(combo.SelectedIndex(), 1);
}

TEST_F(PageControls, ADropDownListKeepsItsOneLineHeightAndItsListTakesTheRest)
{
    for (const char* text : {"75", "100", "120", "135", "150", "600"}) combo.Append(text);
    // The 125 sizes only the dropped list. The closed box stays below the template's 77 units, and
    // the visible rows fit into 125 pixels: with a 13-pixel line, at most 9 rows.
    combo.SetWindowHeight(125);
    auto* widget = static_cast<QComboBox*>(combo.Widget());
    EXPECT_LT(widget->height(), form.DialogUnitsToPixelsY(77));
    EXPECT_GE(widget->maxVisibleItems(), 1);
    EXPECT_LE(widget->maxVisibleItems() * widget->fontMetrics().height(), 125);
}

TEST_F(PageControls, ASortedListPlacesEntriesAsTheTreeAndKeepsTheirData)
{
    // The previous locale is saved and restored right after the appends, so the Hungarian
    // collation governs only the insertion.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    const std::vector<std::pair<const char*, std::intptr_t>> entries{
        {"csak", 1}, {"Cukor", 2}, {"abc", 3}, {"ABC", 4}, {"bab", 5}};
    for (const auto& [text, data] : entries) list.Append(text, data);
    QLocale::setDefault(previous);
    // Under Hungarian collation "cs" sorts after every other "c" word, so "csak" follows "Cukor",
    // and lower case precedes upper case for the same letters.
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"abc", "ABC", "bab", "Cukor", "csak"}));
    const std::vector<std::intptr_t> expectedData{3, 4, 5, 2, 1};
    // Each entry's data follows its text through sorting: "csak" keeps 1 and ends last.
    for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.ItemData(i), expectedData[i]) << i;
    // One past the last entry reads as data 0.
    EXPECT_EQ(list.ItemData(list.Count()), 0);
    // Deleting index 0 removes "abc", so "ABC" with its data 4 moves up. Index 9 does not exist,
    // so that delete returns false.
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_FALSE(list.DeleteItem(9));
    EXPECT_EQ(list.ItemText(0), "ABC");
    EXPECT_EQ(list.ItemData(0), 4);
}

TEST_F(PageControls, NumberedEntriesStayInNumberOrder)
{
    // "%.2d-%-14s" gives, for i = 5, "05-x" padded with 13 spaces, and "Y" for even numbers.
    // Appending 25 down to 1 must still sort to 01 through 25 whatever the letter's case, so index
    // i holds data i + 1.
    for (int i = 25; i >= 1; --i) list.Append(WString::Format("%.2d-%-14s", i, i % 2 ? "x" : "Y"), i);
    for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.ItemData(i), i + 1);
}

TEST_F(PageControls, AListSelectsByProgramSilentlyAndByTheUserOnce)
{
    for (const char* text : {"01-a", "02-b", "03-c"}) list.Append(text);
    Counter selections(list.SelectEvent);
    // -2 differs from every index and from -1, so a handler that never ran shows up.
    int seen = -2;
    list.SelectEvent.Connect([&](WEventData&) {
        seen = list.SelectedIndex();
        return false;
    });
    EXPECT_EQ(list.SelectedIndex(), -1);
    list.Select(1);
    EXPECT_EQ(list.SelectedIndex(), 1);
    // There are only three entries, so 5 clears the selection.
    list.Select(5);
    EXPECT_EQ(list.SelectedIndex(), -1);
    list.Select(0);
    EXPECT_EQ(selections.count, 0);
    ClickEntry(2);
    EXPECT_EQ(selections.count, 1);
    EXPECT_EQ(seen, 2);  // the handler sees the user's choice
    // Up from entry 2 is the user's second choice and reaches entry 1.
    WTestInput::PressKey(&list, KeyUp);
    EXPECT_EQ(selections.count, 2);
    EXPECT_EQ(seen, 1);
}

TEST_F(PageControls, AHandlerThatSelectsTheOldEntryAgainKeepsIt)
{
    for (const char* text : {"01-a", "02-b", "03-c"}) list.Append(text);
    // Entry 0 is selected before the Counter connects, so this Select cannot be counted.
    list.Select(0);
    Counter selections(list.SelectEvent);
    list.SelectEvent.Connect([&](WEventData&) {
        // This is the program's Select inside the user's event. The count of 1 below shows that it
        // raises no second event.
        list.Select(0);
        return false;
    });
    ClickEntry(2);
    EXPECT_EQ(selections.count, 1);
    EXPECT_EQ(list.SelectedIndex(), 0);
    // Both the wrapper's index and the widget's current row must show the re-selected entry.
    EXPECT_EQ(static_cast<QListWidget*>(list.Widget())->currentRow(), 0);
    // The handler is still connected, so the user's Down move is taken back to 0 again.
    WTestInput::PressKey(&list, KeyDown);
    EXPECT_EQ(list.SelectedIndex(), 0);
}

TEST_F(PageControls, TheTypingLimitCutsTypingAndPastingButNeverTheProgramsText)
{
    // With a limit of 3, typing "12345" keeps "123", and only the three accepted keys fire
    // ChangeEvent.
    line.SetTextLimit(3);
    Counter changes(line.ChangeEvent);
    WTestInput::TypeText(&line, "12345");
    EXPECT_EQ(line.Text(), "123");
    EXPECT_EQ(changes.count, 3);  // the refused keys change nothing
    // A program text longer than the limit stays whole, and the user can then add nothing to it.
    line.SetText("1e+20 is longer");
    EXPECT_EQ(line.Text(), "1e+20 is longer");
    WTestInput::TypeText(&line, "9");
    EXPECT_EQ(line.Text(), "1e+20 is longer");
    line.SetText("");
    QApplication::clipboard()->setText("abcdef");
    // The six pasted characters are cut to the limit of three.
    WTestInput::PressKey(&line, 'V', true);
    EXPECT_EQ(line.Text(), "abc");
}

TEST_F(PageControls, ABoxForWindows1250DropsOtherCharactersOnly)
{
    // The typed Cyrillic letter and the check mark are outside Windows-1250 and are dropped, while
    // Ő, ő, € and ? stay. The limit of 14 is above both lengths, so only the filter acts.
    line.SetWindows1250Only(true);
    line.SetTextLimit(14);
    WTestInput::TypeText(&line, "Ő€жő?✓z");
    EXPECT_EQ(line.Text(), "Ő€ő?z");
    line.SetText("");
    QApplication::clipboard()->setText("Мérés ✓ 12");
    WTestInput::PressKey(&line, 'V', true);
    // The pasted Cyrillic М and the check mark are dropped, leaving two spaces where the check
    // mark stood.
    EXPECT_EQ(line.Text(), "érés  12");
}

// A key the box refuses (a character outside Windows-1250, no room under the
// limit) leaves the line and its undo history as they were: undo then takes
// back the typing before it.
TEST_F(PageControls, ARefusedKeyLeavesTheUndoHistoryWhole)
{
    // Each case types within the limit of 4. The refused key is either outside the code page, or
    // an "e" after "abcd" has filled the limit.
    line.SetWindows1250Only(true);
    line.SetTextLimit(4);
    const struct {
        const char* typed;
        const char* refused;
        const char* shown;
    } cases[] = {
        {"Őrs", "ж", "Őrs"},
        {"abcd", "e", "abcd"},
        {"ab", "✓", "ab"},
    };
    Counter changes(line.ChangeEvent);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The count is reset after SetText, so whether SetText fires ChangeEvent does not matter.
        line.SetText("");
        changes.count = 0;
        WTestInput::TypeText(&line, c.typed);
        WTestInput::TypeText(&line, c.refused);
        EXPECT_EQ(line.Text(), c.shown);
        // The cursor stays at the end. QString's size counts "Őrs" as 3.
        EXPECT_EQ(static_cast<QLineEdit*>(line.Widget())->cursorPosition(), static_cast<int>(QString(c.shown).size()));
        EXPECT_EQ(changes.count, static_cast<int>(QString(c.typed).size())) << "the refused key changes nothing";
        // A single undo must empty the line, so the refused key left no step of its own.
        WTestInput::PressKey(&line, 'Z', true);
        EXPECT_EQ(line.Text(), "") << "undo takes the typing back";
    }
}

TEST_F(PageControls, APasswordBoxEchoesStarsAndGivesNothingToTheClipboard)
{
    WTestInput::TypeText(&secret, "12345");
    auto* widget = static_cast<QLineEdit*>(secret.Widget());
    EXPECT_EQ(secret.Text(), "12345");
    // Each of the five typed characters shows as one star, while Text returns the real digits.
    EXPECT_EQ(widget->displayText(), QString("*****"));
    QApplication::clipboard()->setText("előtte");
    widget->selectAll();
    widget->copy();
    widget->cut();
    // Neither copy nor cut of the selected password reaches the clipboard, which keeps its earlier
    // text.
    EXPECT_EQ(QApplication::clipboard()->text(), QString("előtte"));
    EXPECT_FALSE(widget->dragEnabled());
}

TEST_F(PageControls, EnterClicksTheDefaultButtonWhileItIsEnabled)
{
    Counter clicks(ok.ClickEvent);
    ok.SetDefault(true);
    // Return in the password box clicks the default button once. Once the button is disabled,
    // Return clicks nothing.
    WTestInput::PressKey(&secret, KeyReturn);
    EXPECT_EQ(clicks.count, 1);
    ok.Enable(false);
    WTestInput::PressKey(&secret, KeyReturn);
    EXPECT_EQ(clicks.count, 1);
}

// Enter and the keypad's Enter press the focused push button as space does,
// whether or not it is the default button; elsewhere Enter is the default
// button's, and nothing without one.
TEST_F(PageControls, EnterPressesTheFocusedButtonAndOtherwiseTheDefaultOne)
{
    Counter clicks(ok.ClickEvent);
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    } keys[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, "\r"},
        {"the keypad's Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r"},
        {"space", Qt::Key_Space, Qt::NoModifier, " "},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        clicks.count = 0;
        // ClickKey is needed for the keypad modifier. The button is not the default one yet, so
        // each key must click it by focus alone.
        ClickKey(ok, k.key, k.modifiers, k.text);
        EXPECT_EQ(clicks.count, 1);
    }
    clicks.count = 0;
    // Return in the text box, before any default button exists, clicks nothing.
    WTestInput::PressKey(&line, KeyReturn);
    EXPECT_EQ(clicks.count, 0) << "no default button";
    ok.SetDefault(true);
    WTestInput::PressKey(&line, KeyReturn);
    // After SetDefault, the plain Return and the keypad Enter sent by ClickKey each click once,
    // making 2.
    ClickKey(line, Qt::Key_Enter, Qt::KeypadModifier, "\r");
    EXPECT_EQ(clicks.count, 2);
}

class Tabs : public PageControls {
protected:
    void SetUp() override
    {
        // The base SetUp must run first so that tabs is bound. An item height of 0 is given here,
        // and one test later sets its own height.
        PageControls::SetUp();
        tabs.SetItemSize(TabWidth, 0);
        // InsertTab must return the index it was given, so the tabs end up as 0 to 10 in order.
        for (int t = 0; t < TabCount; ++t) ASSERT_EQ(tabs.InsertTab(t, WString::Format("  Lap %d", t)), t);
    }
};

// Left to right, row after row, as the native control without fixed-width
// tabs: each tab its caption's width and padding (the item width sizes
// nothing), each row stretched to the control's width.
std::vector<std::vector<int>> TabRows(const WTabControl& tabs)
{
    std::vector<std::vector<int>> rows;
    for (int t = 0; t < tabs.TabCount(); ++t) {
        // A new row starts whenever a tab's top differs from the first tab of the current row.
        // This assumes that rows hold consecutive indices. For example, tops of 0 for tabs 0–5 and
        // 25 for tabs 6–10 give {{0..5},{6..10}}.
        if (rows.empty() || tabs.TabRect(t).top != tabs.TabRect(rows.back().front()).top) rows.emplace_back();
        rows.back().push_back(t);
    }
    return rows;
}

TEST_F(Tabs, TabsTakeTheirCaptionsWidthsAndWrapOntoRowsOfTheControlsWidth)
{
    constexpr int TabHeight = 25;
    // A fixed height of 25 makes row r start at r × 25.
    tabs.SetItemSize(TabWidth, TabHeight);
    const int width = tabs.Widget()->width();
    const std::vector<std::vector<int>> rows = TabRows(tabs);
    ASSERT_GE(rows.size(), 2u);
    // With a width of 300, 300 / 96 = 3 tabs would fit, so more than 3 in the first row shows that
    // 96 is not a minimum.
    EXPECT_GT(static_cast<int>(rows[0].size()), width / TabWidth) << "the item width is no least width";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(tabs.TabRect(rows[r].front()).left, 0) << r;
        // The last tab of each row is stretched to the control's full width.
        EXPECT_EQ(tabs.TabRect(rows[r].back()).right, width) << "row " << r << " stretched";
        for (const int t : rows[r]) {
            EXPECT_EQ(tabs.TabRect(t).top, static_cast<int>(r) * TabHeight) << t;
            EXPECT_EQ(tabs.TabRect(t).Height(), TabHeight) << t;
            if (t > rows[r].front()) {
                EXPECT_EQ(tabs.TabRect(t).left, tabs.TabRect(t - 1).right) << t;
            }
        }
    }
    // A tab index past the end gives an empty rectangle.
    EXPECT_EQ(tabs.TabRect(TabCount), WRect());
    EXPECT_EQ(tabs.SelectedTab(), 0);
}

// A caption that needs another row moves the pages down and makes them
// shorter; the page of the selected tab stays the one shown.
TEST_F(Tabs, PagesFollowTheDisplayAreaWhenTheRowsChange)
{
    std::vector<std::unique_ptr<WModelessDialog>> pages;
    for (int t = 0; t < TabCount; ++t) {
        pages.push_back(std::make_unique<WModelessDialog>());
        ASSERT_TRUE(pages.back()->Create("PageControlsTest_Page", &form));
        tabs.AttachPage(t, pages.back().get());
    }
    // shown is reassigned when tab 7 is clicked, so the lambda checks against the current
    // selection.
    int shown = 3;
    tabs.Select(shown);
    const auto expectPagesBelowTheRows = [&](const char* when) {
        // The last tab is in the bottom row, so its bottom is the lowest edge of the rows.
        const int rowsBottom = tabs.TabRect(TabCount - 1).bottom;
        for (int t = 0; t < TabCount; ++t) {
            const QRect page = pages[t]->Widget()->geometry();
            EXPECT_GE(page.top(), rowsBottom) << when << " " << t;
            EXPECT_EQ(page.bottom(), pages[0]->Widget()->geometry().bottom()) << when << " " << t;
            EXPECT_TRUE(tabs.Widget()->rect().contains(page)) << when << " " << t;
            EXPECT_EQ(pages[t]->Widget()->isVisible(), t == shown) << when << " " << t;
            // A hidden page's controls follow once it shows.
            if (t == shown) {
                // Only the shown page's client area is compared, because hidden pages are resized
                // when they show.
                EXPECT_EQ(pages[t]->ClientWidget()->size(), page.size()) << when << " " << t;
            }
        }
    };
    expectPagesBelowTheRows("at first");
    const std::size_t rowsBefore = TabRows(tabs).size();
    const int heightBefore = pages[0]->Widget()->height();
    // Longer captions need more rows, so the pages must move down and shrink.
    for (int t = 0; t < TabCount; ++t) tabs.SetTabCaption(t, WString::Format("* Egy sokkal hosszabb lap %d", t));
    EXPECT_GT(TabRows(tabs).size(), rowsBefore);
    EXPECT_LT(pages[0]->Widget()->height(), heightBefore);
    expectPagesBelowTheRows("longer captions");
    ClickTab(shown = 7);
    expectPagesBelowTheRows("another tab");
    // Restoring the short captions must restore both the row count and the page height exactly.
    for (int t = 0; t < TabCount; ++t) tabs.SetTabCaption(t, WString::Format("  Lap %d", t));
    EXPECT_EQ(TabRows(tabs).size(), rowsBefore);
    EXPECT_EQ(pages[0]->Widget()->height(), heightBefore);
    expectPagesBelowTheRows("shorter again");
}

TEST_F(Tabs, CaptionsReadBackAsSet)
{
    EXPECT_EQ(tabs.TabCaption(4), "  Lap 4");
    tabs.SetTabCaption(4, "* Hurokellenállás");
    EXPECT_EQ(tabs.TabCaption(4), "* Hurokellenállás");
    // A caption past the last tab reads as empty.
    EXPECT_EQ(tabs.TabCaption(TabCount), "");
}

TEST_F(Tabs, PagesShowWithTheirTabAndTheUsersChoiceAloneFiresSelectEvent)
{
    std::vector<std::unique_ptr<WModelessDialog>> pages;
    for (int t = 0; t < TabCount; ++t) {
        pages.push_back(std::make_unique<WModelessDialog>());
        ASSERT_TRUE(pages.back()->Create("PageControlsTest_Page", &form));
        EXPECT_FALSE(pages.back()->Widget()->isWindow());
    }
    for (int t = 0; t < TabCount; ++t) tabs.AttachPage(t, pages[t].get());
    const auto visiblePages = [&] {
        std::vector<int> shown;
        for (int t = 0; t < TabCount; ++t)
            if (!pages[t]->Widget()->isHidden()) shown.push_back(t);
        return shown;
    };
    // Tab 0 is selected at first, so only its page shows after attaching.
    EXPECT_EQ(visiblePages(), std::vector<int>{0});
    EXPECT_EQ(tabs.Page(3), pages[3].get());
    const QRect inside = tabs.Widget()->rect();
    EXPECT_TRUE(inside.contains(pages[0]->Widget()->geometry()));
    // A page's top lies at or below the bottom of the last row of tabs.
    EXPECT_GE(pages[0]->Widget()->y(), tabs.TabRect(TabCount - 1).bottom);

    Counter selections(tabs.SelectEvent);
    // The program's Select switches the page without any event.
    tabs.Select(2);
    EXPECT_EQ(visiblePages(), std::vector<int>{2});
    EXPECT_EQ(selections.count, 0);
    ClickTab(TabCount - 1);
    EXPECT_EQ(selections.count, 1);
    EXPECT_EQ(tabs.SelectedTab(), TabCount - 1);
    EXPECT_EQ(visiblePages(), std::vector<int>{TabCount - 1});
    // Clicking the selected tab again changes nothing and fires nothing.
    ClickTab(TabCount - 1);  // already selected
    EXPECT_EQ(selections.count, 1);
    // Left from tab 10 selects tab 9 and counts as the user's choice.
    WTestInput::PressKey(&tabs, KeyLeft);
    EXPECT_EQ(selections.count, 2);
    EXPECT_EQ(tabs.SelectedTab(), TabCount - 2);

    // A page whose window went is no page of the tab any more.
    pages[5].reset();
    // Resetting the unique_ptr destroys the page, and the tab then reports no page.
    EXPECT_EQ(tabs.Page(5), nullptr);
}

TEST_F(Tabs, RedrawingKeepsTheFocusOnThePage)
{
    WModelessDialog page;
    ASSERT_TRUE(page.Create("PageControlsTest_Page", &form));
    WCheckBox pageCheck;
    ASSERT_TRUE(pageCheck.Bind(&page, PageCheck));
    tabs.AttachPage(0, &page);
    // The space press both focuses the page's check box and ticks it. The ASSERT makes that focus
    // a precondition.
    WTestInput::PressKey(&pageCheck, ' ');
    ASSERT_EQ(QApplication::focusWidget(), pageCheck.Widget());
    tabs.SetTabCaption(0, "* Lap 0");
    // Neither the caption change nor the redraw may take focus from the page's control.
    tabs.Redraw();
    EXPECT_EQ(QApplication::focusWidget(), pageCheck.Widget());
}

TEST_F(Tabs, AChildFormGoesBeforeItsOwnerWhoseWindowTakesIt)
{
    auto page = std::make_unique<WModelessDialog>();
    ASSERT_TRUE(page->Create("PageControlsTest_Page", &form));
    int pageDestroyed = 0;
    page->DestroyEvent.Connect([&](WEventData&) {
        ++pageDestroyed;
        // When the page's window is destroyed, the form's window still exists, so the child goes
        // before its owner.
        EXPECT_TRUE(form.WindowExists());
        return false;
    });
    tabs.AttachPage(1, page.get());
    // AttachPage reparents the page under the tab control.
    EXPECT_TRUE(tabs.Widget()->isAncestorOf(page->Widget()));
    // Destroying the form's window destroys the page's window too, while the page object stays
    // alive in its unique_ptr.
    ASSERT_TRUE(form.DestroyWindow());
    EXPECT_EQ(pageDestroyed, 1);
    EXPECT_FALSE(page->WindowExists());
}

}  // namespace
