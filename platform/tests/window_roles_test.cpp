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

#include "platform/WForm.h"
#include "platform/WHelp.h"
#include "platform/WMessageBox.h"
#include "platform/WTestTemplates.h"
#include "support/DialogScript.h"
#include "platform/tests/RealModal.h"
#include "support/TempFolder.h"

namespace {

using namespace WStyle;
constexpr std::uint32_t Button = PushButton | TabStop | Visible;
constexpr const char* Font = "8.MS Sans Serif";

const WDialogTemplate WindowTemplate{"WindowRolesTest_Window", "Mérések", 0, 0, 120, 60,
                             Caption | SysMenu | MinimizeBox, Font,
                             {{101, WItemClass::Button, 10, 10, 40, 14, Button, "Töröl"},
                              {102, WItemClass::Static, 10, 30, 60, 8, Left | Visible, "Címke"}}};
const WDialogTemplate ModalTemplate{"WindowRolesTest_Modal", "Modális", 0, 0, 100, 50, Caption | SysMenu | Modal, Font,
                            {{101, WItemClass::Button, 30, 20, 40, 14, Button, "OK"}}};

struct Announced {
    QAccessible::Role role = QAccessible::NoRole;
    bool modal = false;
    std::string name;
    bool operator==(const Announced&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Announced& a)
{
    return out << "role 0x" << std::hex << a.role << std::dec << (a.modal ? " modal" : "") << " \"" << a.name
               << '"';
}

Announced AnnouncedAs(QAccessibleInterface* iface)
{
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
    for (int i = 0; iface && i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        found.push_back(AnnouncedAs(child));
        CollectBelow(child, found);
    }
}

class WindowRoles : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestDialogTemplate(&WindowTemplate);
        RegisterTestDialogTemplate(&ModalTemplate);
    }
    void TearDown() override { WForm::SetMainWindow(nullptr); }
};

TEST_F(WindowRoles, TheMainWindowIsTheFrameEveryOtherFormADialog)
{
    WForm main;
    WModelessDialog log;
    ASSERT_TRUE(main.Create("WindowRolesTest_Window"));
    ASSERT_TRUE(log.Create("WindowRolesTest_Window"));
    log.SetCaption("Napló");
    EXPECT_EQ(AnnouncedAs(main.Widget()), (Announced{QAccessible::Dialog, false, "Mérések"}))
        << "no main window yet: a form like any other";

    WForm::SetMainWindow(&main);
    EXPECT_EQ(AnnouncedAs(main.Widget()), (Announced{QAccessible::Window, false, "Mérések"}));
    EXPECT_EQ(AnnouncedAs(log.Widget()), (Announced{QAccessible::Dialog, false, "Napló"}));

    DialogScript script;
    Announced modal;
    WDialog dialog;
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
    EXPECT_NE(std::find(below.begin(), below.end(), Announced{QAccessible::PushButton, false, "Töröl"}), below.end());
    EXPECT_NE(std::find(below.begin(), below.end(), Announced{QAccessible::StaticText, false, "Címke"}), below.end());
}

TEST_F(WindowRoles, AMessageBoxIsAnAlertWithItsText)
{
    Announced box;
    std::string text;
    DriveNextModal([&](QWidget& shown) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&shown);
        box = AnnouncedAs(iface);
        if (iface) text = iface->text(QAccessible::Value).toStdString();
        if (auto* messageBox = qobject_cast<QMessageBox*>(&shown)) messageBox->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(WMessageBox::Show("Figyelmeztetés", "Nincs megnyitva a port.",
                                WMessageBoxFlags::Ok | WMessageBoxFlags::IconStop),
              IDOK);
    EXPECT_EQ(box, (Announced{QAccessible::AlertMessage, false, "Figyelmeztetés"}));
    EXPECT_EQ(text, "Nincs megnyitva a port.");
}

TEST_F(WindowRoles, TheHelpViewerIsAFrameShowingItsTopicAsADocument)
{
    TempFolder folder;
    std::ofstream(folder.File("help.hlp")) << "@topic 4 Főablak\n<p>Első téma</p>\n";
    ASSERT_TRUE(WShowHelp(nullptr, WString(folder.File("help.hlp")), 4));
    QWidget* viewer = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->findChild<QTextBrowser*>()) viewer = widget;
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(AnnouncedAs(viewer), (Announced{QAccessible::Window, false, "KDV-520 súgó – Főablak"}));

    QAccessibleInterface* document = QAccessible::queryAccessibleInterface(viewer->findChild<QTextBrowser*>());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->role(), QAccessible::Document);
    EXPECT_TRUE(document->state().readOnly);
    QAccessibleTextInterface* text = document->textInterface();
    ASSERT_NE(text, nullptr) << "a screen reader reads the topic through its text";
    EXPECT_EQ(text->text(0, text->characterCount()).trimmed().toStdString(), "Első téma");
    int start = 0;
    int end = 0;
    EXPECT_EQ(text->textAtOffset(1, QAccessible::WordBoundary, &start, &end).toStdString(), "Első");
    WCloseHelp();
}

}  // namespace
