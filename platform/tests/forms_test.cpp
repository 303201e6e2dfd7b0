// Forms from templates: dialog units of the form font, the items' widgets,
// the close box, mouse and key events, and modal dialogs through the test
// responder.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QWidget>
#include <QWindow>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/VirtualKeys.h"
#include "platform/WControls.h"
#include "platform/WExeApplication.h"
#include "platform/WForm.h"
#include "platform/WResources.h"
#include "platform/WTestInput.h"
#include "platform/WTestTemplates.h"
#include "platform/WTimer.h"
#include "platform/tests/support/Activation.h"
#include "platform/tests/support/DialogScript.h"

namespace {

// Item ids run consecutively from 101. The tests look each widget up by these ids.
enum ItemId { IdButton = 101, IdLabel, IdEdit, IdMemo, IdTree, IdList, IdHidden };

// Item positions and sizes are in dialog units and are scaled by the form font. IdHidden carries
// the Hidden style, and the button's Icon style gives it a 32×32 icon.
const WDialogTemplate Sample{
    "FormsTest_Sample",
    "Minta ablak",
    10,
    10,
    200,
    120,
    WStyle::Caption | WStyle::SysMenu | WStyle::MinimizeBox,
    "8.MS Sans Serif",
    {
        {IdButton, WItemClass::Button, 0, 0, 30, 30, WStyle::Icon | WStyle::TabStop, ""},
        {IdLabel, WItemClass::Static, 40, 4, 60, 8, WStyle::Center, "Címke"},
        {IdEdit, WItemClass::Edit, 40, 20, 100, 13, WStyle::Border | WStyle::AutoHScroll | WStyle::ReadOnly, ""},
        {IdMemo, WItemClass::Edit, 40, 40, 100, 40,
         WStyle::MultiLine | WStyle::WantReturn | WStyle::AutoVScroll | WStyle::Border, ""},
        {IdTree, WItemClass::TreeView, 0, 40, 38, 70, WStyle::HasButtons | WStyle::LinesAtRoot, ""},
        {IdList, WItemClass::ListBox, 145, 0, 50, 60, WStyle::VScroll | WStyle::Border, ""},
        {IdHidden, WItemClass::Static, 145, 70, 50, 30, WStyle::Bitmap | WStyle::Hidden, ""},
    }};

// The SizingBorder style makes this form resizable. It has no items.
const WDialogTemplate Resizable{"FormsTest_Resizable", "Méretezhető", 0, 0, 150, 70,
                                WStyle::Caption | WStyle::SysMenu | WStyle::SizingBorder, "8.MS Sans Serif", {}};

// A Modal-style form with a single push button, id 101. The Escape test binds a control to that
// id.
const WDialogTemplate Modal{"FormsTest_Modal", "Modális", 0, 0, 150, 71,
                            WStyle::Caption | WStyle::SysMenu | WStyle::Modal, "8.MS Sans Serif",
                            {{101, WItemClass::Button, 45, 35, 60, 20, WStyle::PushButton, "Mégsem"}}};

// A page inside another form, with a button to take the focus.
const WDialogTemplate Page{"FormsTest_Page", "", 0, 0, 100, 50, WStyle::Child | WStyle::Visible, "8.MS Sans Serif",
                           {{101, WItemClass::Button, 5, 5, 60, 20, WStyle::PushButton | WStyle::TabStop, "Lap"}}};

// All four templates are registered before each test, so Create can find them by name; a name that
// was never registered fails.
class Forms : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestDialogTemplate(&Sample);
        RegisterTestDialogTemplate(&Resizable);
        RegisterTestDialogTemplate(&Modal);
        RegisterTestDialogTemplate(&Page);
    }
};

TEST_F(Forms, DialogUnitsOfTheSmallSansSerifFontAreThoseOfAWindowsDialog)
{
    WForm form;
    ASSERT_TRUE(form.Create("FormsTest_Sample"));
    // Windows gives 6 and 13 pixels for the base units of this font: four
    // horizontal and eight vertical dialog units.
    EXPECT_NEAR(form.DialogUnitsToPixelsX(4), 6, 1);
    EXPECT_NEAR(form.DialogUnitsToPixelsY(8), 13, 1);
    // Zero dialog units map to zero pixels, so conversion adds no offset.
    EXPECT_EQ(form.DialogUnitsToPixelsX(0), 0);
}

// Every item widget and the client must sit exactly at their dialog units converted with the form
// font. For example, the label's x of 40 units becomes about 40×6/4 = 60 pixels.
TEST_F(Forms, ItemsAndClientAreaAreLaidOutInDialogUnits)
{
    WForm form;
    ASSERT_TRUE(form.Create("FormsTest_Sample"));
    for (const WDialogItemTemplate& item : Sample.items) {
        SCOPED_TRACE(item.id);
        const QWidget* widget = form.ItemWidget(item.id);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), QRect(form.DialogUnitsToPixelsX(item.x), form.DialogUnitsToPixelsY(item.y),
                                            form.DialogUnitsToPixelsX(item.cx), form.DialogUnitsToPixelsY(item.cy)));
    }
    const QSize client(form.DialogUnitsToPixelsX(Sample.cx), form.DialogUnitsToPixelsY(Sample.cy));
    EXPECT_EQ(form.ClientWidget()->size(), client);
    // Not resizable: the window keeps the client's size.
    EXPECT_EQ(form.Widget()->minimumSize(), form.Widget()->maximumSize());
    EXPECT_EQ(form.Widget()->windowTitle(), QString::fromUtf8("Minta ablak"));
    EXPECT_TRUE(form.Widget()->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form.Widget()->windowFlags() & Qt::WindowMaximizeButtonHint);
}

// Centre only moves the window; it must not reset a size the user has changed.
TEST_F(Forms, AResizableFormHasNoFixedSizeAndCentringKeepsItsSize)
{
    WForm form;
    ASSERT_TRUE(form.Create("FormsTest_Resizable"));
    EXPECT_NE(form.Widget()->minimumSize(), form.Widget()->maximumSize());
    form.Widget()->resize(400, 300);
    form.Centre();
    EXPECT_EQ(form.Widget()->size(), QSize(400, 300));
}

TEST_F(Forms, EachItemGetsTheWidgetOfItsClassAndStyle)
{
    WForm form;
    ASSERT_TRUE(form.Create("FormsTest_Sample"));
    auto* button = qobject_cast<QPushButton*>(form.ItemWidget(IdButton));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->iconSize(), QSize(32, 32));
    auto* label = qobject_cast<QLabel*>(form.ItemWidget(IdLabel));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
    auto* edit = qobject_cast<QLineEdit*>(form.ItemWidget(IdEdit));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    auto* memo = qobject_cast<QPlainTextEdit*>(form.ItemWidget(IdMemo));
    ASSERT_NE(memo, nullptr);
    EXPECT_FALSE(memo->isReadOnly());
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    auto* tree = qobject_cast<QTreeView*>(form.ItemWidget(IdTree));
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->isHeaderHidden());
    EXPECT_NE(qobject_cast<QListWidget*>(form.ItemWidget(IdList)), nullptr);
    EXPECT_TRUE(form.ItemWidget(IdHidden)->isHidden());
    EXPECT_FALSE(form.ItemWidget(IdLabel)->isHidden());
}

// Without a template nothing is made, and DestroyWindow reports false because no window exists.
TEST_F(Forms, AMissingTemplateMakesNoWindow)
{
    WForm form;
    EXPECT_FALSE(form.Create("FormsTest_NoSuchTemplate"));
    EXPECT_FALSE(form.WindowExists());
    EXPECT_FALSE(form.DestroyWindow());
}

// CreateEvent fires after the item widgets exist. DestroyEvent fires while they still exist, and
// afterwards item lookups return null. LiveForms lists the created form last and is empty again
// once it is destroyed.
TEST_F(Forms, CreateFiresCreateEventWithTheItemsThereAndDestroyFiresDestroyEventBeforeTheyGo)
{
    WForm form;
    bool itemsAtCreate = false;
    bool itemsAtDestroy = false;
    form.CreateEvent.Connect([&](WEventData&) {
        itemsAtCreate = form.ItemWidget(IdEdit) != nullptr;
        return false;
    });
    form.DestroyEvent.Connect([&](WEventData&) {
        itemsAtDestroy = form.ItemWidget(IdEdit) != nullptr;
        return false;
    });
    ASSERT_TRUE(form.Create("FormsTest_Sample"));
    EXPECT_TRUE(itemsAtCreate);
    EXPECT_EQ(WForm::LiveForms().back(), &form);
    EXPECT_TRUE(form.DestroyWindow());
    EXPECT_TRUE(itemsAtDestroy);
    EXPECT_FALSE(form.WindowExists());
    EXPECT_EQ(form.ItemWidget(IdEdit), nullptr);
    EXPECT_TRUE(WForm::LiveForms().empty());
}

// The close box only fires CloseEvent. With a handler that returns false, the window stays and
// remains visible.
TEST_F(Forms, TheCloseBoxOnlyAsksTheCloseHandlers)
{
    WForm form;
    int closes = 0;
    form.CloseEvent.Connect([&](WEventData&) {
        ++closes;
        return false;
    });
    ASSERT_TRUE(form.Create("FormsTest_Sample"));
    form.Show();
    WTestInput::ClickCloseBox(&form);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(form.WindowExists());
    EXPECT_TRUE(form.IsVisible());
}

// The close handler destroys the window while the close box is still being dispatched, and that
// must be tolerated.
TEST_F(Forms, AHandlerMayDestroyTheWindowFromTheCloseBox)
{
    WForm form;
    form.CloseEvent.Connect([&](WEventData&) { return form.DestroyWindow(); });
    ASSERT_TRUE(form.Create("FormsTest_Sample"));
    form.Show();
    WTestInput::ClickCloseBox(&form);
    EXPECT_FALSE(form.WindowExists());
}

TEST_F(Forms, AButtonHandlerMayDestroyItsOwnWindow)
{
    WForm form;
    ASSERT_TRUE(form.Create("FormsTest_Sample"));
    form.Show();
    // The button is heap-allocated because the destroy handler deletes it while its own click is
    // still being dispatched.
    auto* button = new WCommandButton;
    ASSERT_TRUE(button->Bind(&form, IdButton));
    bool destroyed = false;
    form.DestroyEvent.Connect([&](WEventData&) {
        delete button;  // as a destroy handler deletes its controls
        destroyed = true;
        return false;
    });
    button->ClickEvent.Connect([&](WEventData&) { return form.DestroyWindow(); });
    // Pressing space on the button fires its ClickEvent, whose handler destroys the form.
    WTestInput::PressKey(button, ' ');
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(form.WindowExists());
    // This runs the events still queued after the destruction while the test's objects are still
    // alive.
    WExeApplication::ProcessEvents();
}

// PostClose only queues the close, so no handler runs until the event loop is processed.
TEST_F(Forms, PostCloseAsksTheCloseHandlersFromTheMessageLoop)
{
    WForm form;
    int closes = 0;
    form.CloseEvent.Connect([&](WEventData&) {
        ++closes;
        return false;
    });
    ASSERT_TRUE(form.Create("FormsTest_Sample"));
    form.PostClose();
    EXPECT_EQ(closes, 0);
    WExeApplication::ProcessEvents();
    EXPECT_EQ(closes, 1);
}

// Each of these calls on a destroyed form must do nothing instead of recreating or showing a
// window.
TEST_F(Forms, ShowingOrActivatingAWindowThatIsGoneDoesNothing)
{
    WForm form;
    ASSERT_TRUE(form.Create("FormsTest_Sample"));
    form.DestroyWindow();
    form.Show();
    form.Activate();
    form.Restore();
    form.PostClose();
    EXPECT_FALSE(form.IsVisible());
    EXPECT_FALSE(form.WindowExists());
}

TEST_F(Forms, MouseMovesReachTheFormOverItsBareAreaAndTheControlOverTheControl)
{
    WForm form;
    ASSERT_TRUE(form.Create("FormsTest_Sample"));
    form.Show();
    WCommandButton button;
    ASSERT_TRUE(button.Bind(&form, IdButton));
    std::string moves;
    form.MouseMoveEvent.Connect([&](WEventData&) {
        moves += "form ";
        return false;
    });
    button.MouseMoveEvent.Connect([&](WEventData& data) {
        moves += "button(" + std::to_string(data.x) + "," + std::to_string(data.y) + ") ";
        return false;
    });
    // MoveMouse coordinates are relative to the target, so the button reports (3,4) in its own
    // coordinates.
    WTestInput::MoveMouse(&button, 3, 4);
    // Right of the button and below the label: bare client area.
    WTestInput::MoveMouse(&form, form.DialogUnitsToPixelsX(35), form.DialogUnitsToPixelsY(15));
    EXPECT_EQ(moves, "button(3,4) form ");
}

struct KeyCase {
    int virtualKey;
    bool ctrl;
};

TEST_F(Forms, KeysReachTheFocusedControlAsVirtualKeyCodes)
{
    WForm form;
    ASSERT_TRUE(form.Create("FormsTest_Sample"));
    WTreeView tree;
    ASSERT_TRUE(tree.Bind(&form, IdTree));
    std::vector<int> codes;
    tree.KeyDownEvent.Connect([&](WEventData& data) {
        codes.push_back(data.keyCode);
        return false;
    });
    const std::array<int, 6> keys = {46, 'A', '7', 0x70, 13, 27};  // Delete, A, 7, F1, Enter, Escape
    // Each code is delivered to the focused tree unchanged and in order, so the recorded list
    // equals the pressed one.
    for (int key : keys) WTestInput::PressKey(&tree, key);
    EXPECT_EQ(codes, std::vector<int>(keys.begin(), keys.end()));
}

// Prints the sample's layout in device-independent pixels; the test below
// runs this one again under other scale factors and compares.
TEST_F(Forms, LayoutAtThisScaleFactor)
{
    WForm form;
    ASSERT_TRUE(form.Create("FormsTest_Sample"));
    std::string layout = "client " + std::to_string(form.ClientWidget()->width()) + "x" +
                         std::to_string(form.ClientWidget()->height());
    for (const WDialogItemTemplate& item : Sample.items) {
        const QRect r = form.ItemWidget(item.id)->geometry();
        layout += " " + std::to_string(r.x()) + "," + std::to_string(r.y()) + "," + std::to_string(r.width()) +
                  "," + std::to_string(r.height());
    }
    // The LAYOUT and RATIO prefixes let LayoutAtScale pick these lines out of the child run's
    // output. Two decimals make a ratio of 2 print as "2.00".
    std::printf("LAYOUT %s\n", layout.c_str());
    std::printf("RATIO %s\n", WString::Format("%.2f", form.Widget()->devicePixelRatioF()).c_str());
}

// The layout line of a run under the scale factor; ratio gets the device
// pixel ratio that run had.
std::string LayoutAtScale(const char* factor, std::string* ratio = nullptr)
{
    // Re-runs this very test binary through /proc/<pid>/exe with QT_SCALE_FACTOR set, filtered to
    // the single printing test, and discards stderr. If popen fails, or no LAYOUT line appears,
    // the result is an empty string.
    const std::string command = std::string("QT_SCALE_FACTOR=") + factor +
                                " /proc/" + std::to_string(getpid()) +
                                "/exe --gtest_filter=Forms.LayoutAtThisScaleFactor 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "";
    std::string line;
    std::array<char, 1024> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        if (std::string(buffer.data()).starts_with("LAYOUT ")) line = buffer.data();
        else if (ratio && std::string(buffer.data()).starts_with("RATIO ")) *ratio = buffer.data() + 6;
    pclose(pipe);
    return line;
}

// The layouts at factors 1.25 and 2 must match the layout at factor 1 string for string, while the
// reported ratio proves the factor actually applied.
TEST_F(Forms, TheLayoutInDeviceIndependentPixelsDoesNotFollowTheScaleFactor)
{
    const std::string plain = LayoutAtScale("1");
    ASSERT_FALSE(plain.empty());
    std::string ratio;
    EXPECT_EQ(LayoutAtScale("1.25", &ratio), plain);
    EXPECT_EQ(ratio, "1.25\n");
    EXPECT_EQ(LayoutAtScale("2", &ratio), plain);
    EXPECT_EQ(ratio, "2.00\n");
}

// A dialog that ends itself from its close box and from a timer tick, and
// records the order of what happens.
class TimedDialog : public WDialog {
public:
    // Each handler appends to `events`, so a test can check the order. Create centres and shows
    // the window. Close ends the dialog with code 2 and reports the event handled. Destroy stops
    // the timer so no tick arrives after the window is gone, and marks whether destruction
    // happened inside a tick. A tick brackets onTick with "tick" and "tick-end".
    TimedDialog()
    {
        CreateEvent.Connect([this](WEventData&) {
            events += "create ";
            Centre();
            Show();
            return false;
        });
        CloseEvent.Connect([this](WEventData&) {
            events += "close ";
            EndDialog(2);
            return true;
        });
        DestroyEvent.Connect([this](WEventData&) {
            events += inTick ? "destroy-in-tick " : "destroy ";
            timer.Stop();
            return false;
        });
        timer.TimerEvent.Connect([this](WEventData&) {
            inTick = true;
            events += "tick ";
            if (onTick) onTick();
            events += "tick-end ";
            inTick = false;
            return false;
        });
    }
    std::string events;
    // True only while a tick handler runs; it shows whether destruction happened inside the tick
    // or after it.
    bool inTick = false;
    // Test-supplied work for each tick; it may be empty.
    std::function<void()> onTick;
    WTimer timer;
};

TEST_F(Forms, AModalDialogTheResponderEndsAtOnceReturnsItsEndCode)
{
    DialogScript script;
    TimedDialog dialog;
    bool windowWhenShown = false;
    // With this expectation, Create returns 5 and neither a tick nor the close handler runs; the
    // window exists while the responder sees it and is gone afterwards.
    script.ExpectModalForm("Modális", false, 5, [&](const WShownDialog& shown) {
        windowWhenShown = shown.form == &dialog && dialog.WindowExists();
    });
    EXPECT_EQ(dialog.Create("FormsTest_Modal"), 5);
    EXPECT_TRUE(windowWhenShown);
    EXPECT_EQ(dialog.events, "create destroy ");
    EXPECT_FALSE(dialog.WindowExists());
}

TEST_F(Forms, AModalDialogEndedFromATimerTickIsDestroyedAfterItsLoop)
{
    WForm main;
    ASSERT_TRUE(main.Create("FormsTest_Sample"));
    main.Show();
    DialogScript script;
    TimedDialog dialog;
    bool applicationModal = false;
    bool aboveTheMainWindow = false;
    // Once the dialog is shown, a 10 ms timer starts. The tick ends the dialog with code 3, but
    // the window survives until the modal loop returns, so "still-there" comes before "destroy".
    script.ExpectModalForm("Modális", true, 0, [&](const WShownDialog&) { dialog.timer.Start(10); });
    dialog.onTick = [&] {
        applicationModal = dialog.Widget()->windowModality() == Qt::ApplicationModal;
        aboveTheMainWindow = dialog.Widget()->parentWidget() == main.Widget();
        dialog.EndDialog(3);
        dialog.events += dialog.WindowExists() ? "still-there " : "gone ";
    };
    EXPECT_EQ(dialog.Create("FormsTest_Modal"), 3);
    EXPECT_EQ(dialog.events, "create tick still-there tick-end destroy ");
    EXPECT_TRUE(applicationModal);
    EXPECT_TRUE(aboveTheMainWindow);
    EXPECT_FALSE(dialog.IsRunning());
}

// An ownerless modal dialog belongs to the window the user is in, so that
// the window system keeps it with that window; a page inside a form stands
// for its form's window. That window is the active one again once the dialog
// has closed. When the user is in none of them, the main window owns it.
TEST_F(Forms, AnOwnerlessDialogBelongsToTheWindowTheUserIsIn)
{
    WForm main;
    WForm second;
    WForm page;
    WCommandButton pageButton;
    ASSERT_TRUE(main.Create("FormsTest_Sample"));
    ASSERT_TRUE(second.Create("FormsTest_Resizable"));
    ASSERT_TRUE(page.Create("FormsTest_Page", &second));
    pageButton.Bind(&page, 101);
    struct Case {
        const char* userIn;
        WForm* active;  // null: none of the windows is shown
        WForm* owner;
    };
    const Case cases[] = {
        {"no window", nullptr, &main},
        {"the main window", &main, &main},
        {"a second window", &second, &second},
        {"the page inside the second window", &page, &second},
        {"the main window again", &main, &main},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userIn);
        // For the page case the second window is activated and then the page's button takes the
        // focus, so the user is inside the page while its form is the expected owner.
        if (c.active == &page) {
            second.Activate();
            pageButton.SetFocus();
        } else if (c.active) {
            c.active->Activate();
        }
        // The test waits until the expected owner is active before opening the dialog, so
        // ownership does not depend on activation timing.
        if (c.active) {
            ASSERT_TRUE(BecomesActive(*c.owner));
        }

        DialogScript script;
        TimedDialog dialog;
        QWidget* parent = nullptr;
        QWindow* transientParent = nullptr;
        script.ExpectModalForm("Modális", true, 0, [&](const WShownDialog&) { dialog.timer.Start(10); });
        dialog.onTick = [&] {
            parent = dialog.Widget()->parentWidget();
            transientParent = dialog.Widget()->windowHandle()->transientParent();
            dialog.EndDialog(1);
        };
        EXPECT_EQ(dialog.Create("FormsTest_Modal"), 1);
        EXPECT_EQ(parent, c.owner->Widget());
        // The transient parent and the return of focus are checked only when a window was active;
        // with none shown, just the widget parent is checked.
        if (c.active) {
            EXPECT_EQ(transientParent, c.owner->Widget()->windowHandle());
            EXPECT_TRUE(BecomesActive(*c.owner)) << "the owner has the keyboard back";
        }
    }
}

// A modal dialog the user is in owns the one it opens without an owner.
TEST_F(Forms, AnOwnerlessDialogOpenedFromAModalDialogBelongsToIt)
{
    WForm main;
    ASSERT_TRUE(main.Create("FormsTest_Sample"));
    main.Activate();
    ASSERT_TRUE(BecomesActive(main));
    DialogScript script;
    TimedDialog outer;
    TimedDialog inner;
    QWidget* outerWindow = nullptr;
    QWidget* innerParent = nullptr;
    script.ExpectModalForm("Modális", true, 0, [&](const WShownDialog&) { outer.timer.Start(10, false); });
    script.ExpectModalForm("Modális", true, 0, [&](const WShownDialog&) { inner.timer.Start(10, false); });
    // The outer tick opens the inner dialog and waits for its whole nested modal loop to end
    // before it ends the outer dialog.
    outer.onTick = [&] {
        outerWindow = outer.Widget();
        EXPECT_TRUE(BecomesActive(outer));
        EXPECT_EQ(inner.Create("FormsTest_Modal"), 1);
        outer.EndDialog(1);
    };
    inner.onTick = [&] {
        innerParent = inner.Widget()->parentWidget();
        inner.EndDialog(1);
    };
    EXPECT_EQ(outer.Create("FormsTest_Modal"), 1);
    ASSERT_NE(outerWindow, nullptr);
    EXPECT_EQ(innerParent, outerWindow);
}

TEST_F(Forms, TheCloseBoxOfAModalDialogGoesThroughItsCloseHandler)
{
    DialogScript script;
    TimedDialog dialog;
    script.ExpectModalForm("Modális", true, 0, [&](const WShownDialog&) { dialog.timer.Start(10, false); });
    dialog.onTick = [&] { WTestInput::ClickCloseBox(&dialog); };
    EXPECT_EQ(dialog.Create("FormsTest_Modal"), 2);
    // The test's close box is handled at once, inside the tick; the window
    // still goes only after the loop.
    EXPECT_EQ(dialog.events, "create tick close tick-end destroy ");
}

}  // namespace

namespace {

// Escape pressed on a control inside the dialog reaches the close handler, so Create returns the
// handler's code 2. The button is bound in onShown because the item widget exists only once the
// dialog has been created.
TEST_F(Forms, EscapeInAModalDialogGoesThroughItsCloseHandler)
{
    DialogScript script;
    TimedDialog dialog;
    WCommandButton button;
    script.ExpectModalForm("Modális", true, 0, [&](const WShownDialog&) {
        button.Bind(&dialog, 101);
        dialog.timer.Start(10, false);
    });
    dialog.onTick = [&] { WTestInput::PressKey(&button, VirtualKey::Escape); };
    EXPECT_EQ(dialog.Create("FormsTest_Modal"), 2);
    EXPECT_EQ(dialog.events, "create tick close tick-end destroy ");
}

}  // namespace
