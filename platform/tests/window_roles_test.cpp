// What assistive technology (a screen reader over AT-SPI) announces for each
// kind of window: the main window as the program's frame, every other form as
// a dialog (a modal one modal), a message box as an alert, the help viewer as
// a frame showing its topic as a document; the controls keep their names.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QTextBrowser>
#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/WControls.h"
#include "platform/WForm.h"
#include "platform/WHelp.h"
#include "platform/WMessageBox.h"
#include "platform/WTabControl.h"
#include "platform/WTestTemplates.h"
#include "platform/tests/support/DialogScript.h"
#include "platform/tests/RealModal.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using namespace WStyle;
// Style shared by the push buttons of the templates below.
constexpr std::uint32_t Button = PushButton | TabStop | Visible;
constexpr const char* Font = "8.MS Sans Serif";

// Used both for the main form and for the modeless log, which is given its own caption after
// creation.
const WDialogTemplate WindowTemplate{"WindowRolesTest_Window", "Mérések", 0, 0, 120, 60,
                             Caption | SysMenu | MinimizeBox, Font,
                             {{101, WItemClass::Button, 10, 10, 40, 14, Button, "Töröl"},
                              {102, WItemClass::Static, 10, 30, 60, 8, Left | Visible, "Címke"}}};
// The positions matter to the naming test: "Fent:" (x 5, y 5) stands above edit 102. Labels 103 (x
// 5–35) and 104 (x 40–70) stand on edit 105's row (y 35 against 33), and 104 ends nearest its left
// edge at 75. The test expects edit 106, alone at the bottom right, to get no name.
const WDialogTemplate ControlsTemplate{
    "WindowRolesTest_Controls", "Vezérlők", 0, 0, 250, 170, Caption | SysMenu, Font,
    {{101, WItemClass::Static, 5, 5, 40, 8, Left | Visible, "Fent:"},
     {102, WItemClass::Edit, 5, 15, 60, 13, Border | TabStop | Visible, ""},
     {103, WItemClass::Static, 5, 35, 30, 8, Right | Visible, "Messze:"},
     {104, WItemClass::Static, 40, 35, 30, 8, Right | Visible, "Balra:"},
     {105, WItemClass::Edit, 75, 33, 60, 13, Border | TabStop | Visible, ""},
     {106, WItemClass::Edit, 215, 150, 30, 13, Border | TabStop | Visible, ""},
     {107, WItemClass::Button, 150, 25, 80, 12, AutoCheckBox | TabStop | Visible, "&Mérés"},
     {108, WItemClass::TabControl, 5, 55, 200, 80, MultiLineTabs | TabStop | Visible, ""}}};
// The Modal style is what the first test expects to be announced with the modal state set.
const WDialogTemplate ModalTemplate{"WindowRolesTest_Modal", "Modális", 0, 0, 100, 50, Caption | SysMenu | Modal, Font,
                            {{101, WItemClass::Button, 30, 20, 40, 14, Button, "OK"}}};

// The three things a screen reader is given for one object. The defaulted == compares all three,
// which both EXPECT_EQ and std::find below rely on.
struct Announced {
    QAccessible::Role role = QAccessible::NoRole;
    bool modal = false;
    std::string name;
    bool operator==(const Announced&) const = default;
};

// Lets gtest print a mismatch readably, with the role in hex.
std::ostream& operator<<(std::ostream& out, const Announced& a)
{
    return out << "role 0x" << std::hex << a.role << std::dec << (a.modal ? " modal" : "") << " \"" << a.name
               << '"';
}

Announced AnnouncedAs(QAccessibleInterface* iface)
{
    // A missing interface yields NoRole, not modal and no name, so a comparison fails instead of
    // dereferencing null.
    if (!iface) return {};
    return {iface->role(), iface->state().modal != 0, iface->text(QAccessible::Name).toStdString()};
}

Announced AnnouncedAs(QObject* object)
{
    return AnnouncedAs(QAccessible::queryAccessibleInterface(object));
}

// Every role and name below the window, as a screen reader walks them.
void CollectBelow(QAccessibleInterface* iface, std::vector<Announced>& found)
{
    // Pre-order walk: each child is recorded before its own children. The loop condition also
    // stops the recursion when a child interface is null.
    for (int i = 0; iface && i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        found.push_back(AnnouncedAs(child));
        CollectBelow(child, found);
    }
}

class WindowRoles : public testing::Test {
protected:
    // Registered before every test so that Create can find each form by its template name.
    void SetUp() override
    {
        RegisterTestDialogTemplate(&WindowTemplate);
        RegisterTestDialogTemplate(&ModalTemplate);
        RegisterTestDialogTemplate(&ControlsTemplate);
    }
    // Each test's forms are locals destroyed at its end, so the main window is cleared. The next
    // test then starts with none, which the first check of
    // TheMainWindowIsTheFrameEveryOtherFormADialog expects.
    void TearDown() override { WForm::SetMainWindow(nullptr); }
};

TEST_F(WindowRoles, TheMainWindowIsTheFrameEveryOtherFormADialog)
{
    WForm main;
    WModelessDialog log;
    ASSERT_TRUE(main.Create("WindowRolesTest_Window"));
    ASSERT_TRUE(log.Create("WindowRolesTest_Window"));
    log.SetCaption("Napló");
    // Before a main window is set, even this form is announced as a dialog.
    EXPECT_EQ(AnnouncedAs(main.Widget()), (Announced{QAccessible::Dialog, false, "Mérések"}))
        << "no main window yet: a form like any other";

    // The role is read when it is queried, so the same widget is now announced as Window.
    WForm::SetMainWindow(&main);
    EXPECT_EQ(AnnouncedAs(main.Widget()), (Announced{QAccessible::Window, false, "Mérések"}));
    EXPECT_EQ(AnnouncedAs(log.Widget()), (Announced{QAccessible::Dialog, false, "Napló"}));

    DialogScript script;
    Announced modal;
    WDialog dialog;
    // The modal form can only be queried while it is shown. Its announcement is therefore captured
    // inside the callback run for the form captioned "Modális", and checked after Create.
    script.ExpectModalForm("Modális", false, 0, [&](const WShownDialog&) { modal = AnnouncedAs(dialog.Widget()); });
    dialog.Create("WindowRolesTest_Modal");
    EXPECT_EQ(modal, (Announced{QAccessible::Dialog, true, "Modális"}));
}

TEST_F(WindowRoles, ControlsKeepTheirNamesBelowTheWindow)
{
    WForm main;
    ASSERT_TRUE(main.Create("WindowRolesTest_Window"));
    WForm::SetMainWindow(&main);
    std::vector<Announced> below;
    CollectBelow(QAccessible::queryAccessibleInterface(main.Widget()), below);
    // The match needs role, modal state and name all equal, but does not depend on where in the
    // tree the control sits.
    EXPECT_NE(std::find(below.begin(), below.end(), Announced{QAccessible::PushButton, false, "Töröl"}), below.end());
    EXPECT_NE(std::find(below.begin(), below.end(), Announced{QAccessible::StaticText, false, "Címke"}), below.end());
}

// A shown form of controls that the toolkit's own interfaces would not serve.
class AccessibleControls : public WindowRoles {
protected:
    // Each test gets the controls form created and shown before it binds to its controls.
    void SetUp() override
    {
        WindowRoles::SetUp();
        ASSERT_TRUE(form.Create("WindowRolesTest_Controls"));
        form.Show();
    }
    // The handler captures count by reference, so the counter must outlive the event's connection,
    // as the test's locals do here.
    static void Count(WEvent& event, int& count)
    {
        event.Connect([&count](WEventData&) {
            ++count;
            return false;
        });
    }
    WForm form;
};

TEST_F(AccessibleControls, ATabControlIsAPageTabListWhoseTabsAScreenReaderCanPress)
{
    WTabControl tabs;
    ASSERT_TRUE(tabs.Bind(&form, 108));
    // The leading spaces are part of the names expected below, so the interface must pass captions
    // on untrimmed.
    for (int t = 0; t < 3; ++t) tabs.InsertTab(t, WString::Format("  Lap %d", t));
    int selections = 0;
    // Connected after the tabs are inserted, so only the later selection is counted.
    Count(tabs.SelectEvent, selections);

    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(tabs.Widget());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::PageTabList);
    // The checks read only the first three children.
    ASSERT_GE(list->childCount(), 3);
    for (int t = 0; t < 3; ++t) {
        QAccessibleInterface* tab = list->child(t);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(AnnouncedAs(tab), (Announced{QAccessible::PageTab, false, WString::Format("  Lap %d", t).Std()}));
        // After insertion, the first tab alone is selected.
        EXPECT_EQ(tab->state().selected != 0, t == 0) << t;
        EXPECT_EQ(tab->parent(), list);
        EXPECT_EQ(list->indexOfChild(tab), t);
        // Tab rectangles are in screen coordinates, as childAt expects. The next lines check the
        // hit test and that each tab lies inside the widget mapped to the screen.
        const QPoint middle = tab->rect().center();
        EXPECT_EQ(list->childAt(middle.x(), middle.y()), tab) << t;
        EXPECT_TRUE(QRect(tabs.Widget()->mapToGlobal(QPoint(0, 0)), tabs.Widget()->size()).contains(tab->rect()));
    }

    // The new caption reaches the name through the same list interface, without a new query.
    tabs.SetTabCaption(1, "* Lap 1");
    EXPECT_EQ(list->child(1)->text(QAccessible::Name).toStdString(), "* Lap 1");
    QAccessibleActionInterface* press = list->child(2)->actionInterface();
    ASSERT_NE(press, nullptr);
    ASSERT_TRUE(press->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Pressing tab 2 selects it and raises SelectEvent once, just as a click does.
    press->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(tabs.SelectedTab(), 2);
    EXPECT_EQ(selections, 1) << "the user's choice, as a click";
    EXPECT_TRUE(list->child(2)->state().selected);
    EXPECT_FALSE(list->child(0)->state().selected);
}

// The toggle of a screen reader is the user's click: the program hears it.
TEST_F(AccessibleControls, ACheckBoxsToggleActionClicksIt)
{
    WCheckBox check;
    ASSERT_TRUE(check.Bind(&form, 107));
    int clicks = 0;
    Count(check.ClickEvent, clicks);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(check.Widget());
    ASSERT_NE(iface, nullptr);
    // The caption's '&' mnemonic marker does not appear in the announced name.
    EXPECT_EQ(AnnouncedAs(iface), (Announced{QAccessible::CheckBox, false, "Mérés"}));
    EXPECT_TRUE(iface->state().checkable);
    QAccessibleActionInterface* actions = iface->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(check.IsChecked());
    EXPECT_TRUE(iface->state().checked);
    EXPECT_EQ(clicks, 1);
    // The press action toggles too, here unchecking the box and counting a second click.
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(check.IsChecked());
    EXPECT_EQ(clicks, 2);
    // A tick set by the program raises no ClickEvent, so the count stays at 2.
    check.SetCheck(true);
    EXPECT_EQ(clicks, 2) << "the program's tick is no click";
    // The box is left checked by SetCheck(true), so the toggle below must leave it checked.
    check.Enable(false);
    actions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(check.IsChecked()) << "a disabled box does not change";
}

// A text box is named by the label before it: the nearest on its line to its
// left, else the nearest above it; the name follows the label's text.
TEST_F(AccessibleControls, ATextBoxIsNamedByTheLabelBeforeIt)
{
    WTextBox below, beside, alone;
    WLabel besideLabel;
    ASSERT_TRUE(below.Bind(&form, 102));
    ASSERT_TRUE(beside.Bind(&form, 105));
    ASSERT_TRUE(alone.Bind(&form, 106));
    ASSERT_TRUE(besideLabel.Bind(&form, 104));
    // No label stands to the left on its line, so the one above names it.
    EXPECT_EQ(AnnouncedAs(below.Widget()).name, "Fent:");
    // Both 103 and 104 stand to its left on its line; 104, ending at 70, is nearer than 103,
    // ending at 35.
    EXPECT_EQ(AnnouncedAs(beside.Widget()).name, "Balra:");
    EXPECT_EQ(AnnouncedAs(alone.Widget()).name, "");
    // The name is read afresh from the label, trailing space included.
    besideLabel.SetText("Határérték ");
    EXPECT_EQ(AnnouncedAs(beside.Widget()).name, "Határérték ");
}

TEST_F(WindowRoles, AMessageBoxIsAnAlertWithItsText)
{
    Announced box;
    std::string text;
    // The callback runs while the message box is shown. It reads the box's name and its Value
    // text, then clicks Ok so that Show can return.
    DriveNextModal([&](QWidget& shown) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&shown);
        box = AnnouncedAs(iface);
        if (iface) text = iface->text(QAccessible::Value).toStdString();
        if (auto* messageBox = qobject_cast<QMessageBox*>(&shown)) messageBox->button(QMessageBox::Ok)->click();
    });
    // IDOK comes from the Ok click made in the callback.
    EXPECT_EQ(WMessageBox::Show("Figyelmeztetés", "Nincs megnyitva a port.",
                                WMessageBoxFlags::Ok | WMessageBoxFlags::IconStop),
              IDOK);
    EXPECT_EQ(box, (Announced{QAccessible::AlertMessage, false, "Figyelmeztetés"}));
    EXPECT_EQ(text, "Nincs megnyitva a port.");
}

TEST_F(WindowRoles, TheHelpViewerIsAFrameShowingItsTopicAsADocument)
{
    TempFolder folder;
    // The temporary stream is destroyed, and so flushed and closed, at the end of this statement,
    // before WShowHelp reads the file. It holds one topic, numbered 4 and titled "Főablak".
    std::ofstream(folder.File("help.hlp")) << "@topic 4 Főablak\n<p>Első téma</p>\n";
    ASSERT_TRUE(WShowHelp(nullptr, WString(folder.File("help.hlp")), 4));
    QWidget* viewer = nullptr;
    // The viewer is the visible top-level widget that holds a QTextBrowser; if several match, the
    // last one wins.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->findChild<QTextBrowser*>()) viewer = widget;
    ASSERT_NE(viewer, nullptr);
    // The window's name joins the viewer's title with the topic's title.
    EXPECT_EQ(AnnouncedAs(viewer), (Announced{QAccessible::Window, false, "KDV-520 súgó – Főablak"}));

    QAccessibleInterface* document = QAccessible::queryAccessibleInterface(viewer->findChild<QTextBrowser*>());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->role(), QAccessible::Document);
    EXPECT_TRUE(document->state().readOnly);
    QAccessibleTextInterface* text = document->textInterface();
    ASSERT_NE(text, nullptr) << "a screen reader reads the topic through its text";
    // Trimmed because the document's text can carry whitespace around the paragraph.
    EXPECT_EQ(text->text(0, text->characterCount()).trimmed().toStdString(), "Első téma");
    int start = 0;
    int end = 0;
    // Offset 1 lies inside the first word, so the word boundary returns all of "Első". start and
    // end receive its bounds but are not checked.
    EXPECT_EQ(text->textAtOffset(1, QAccessible::WordBoundary, &start, &end).toStdString(), "Első");
    // Closes the viewer so that later tests do not find it among the top-level widgets.
    WCloseHelp();
}

}  // namespace
