// The real print dialog, with no responder: the program's title over Qt's own
// texts in Hungarian (the user's locale aside); cancelled, nothing prints.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <set>
#include <string>

#include "platform/WCanvas.h"
#include "platform/WToolkit.h"
#include "platform/tests/RealModal.h"

namespace {

TEST(RealPrintDialog, HungarianUnderTheProgramsTitleAndCancelPrintsNothing)
{
    std::string title;
    std::set<std::string> buttons;
    DriveNextModal([&](QWidget& shown) {
        title = shown.windowTitle().toStdString();
        for (const QAbstractButton* button : shown.findChildren<QAbstractButton*>())
            if (button->isVisible() && !button->text().isEmpty()) buttons.insert(button->text().toStdString());
        if (auto* dialog = qobject_cast<QDialog*>(&shown)) dialog->reject();
    });
    WPrintDialog dialog;
    EXPECT_FALSE(dialog.Run(nullptr, "Diagram nyomtatása"));
    EXPECT_EQ(dialog.TakeCanvas(), nullptr);
    EXPECT_EQ(title, "Diagram nyomtatása");
    for (const char* text : {"&Nyomtatás", "Mégse"})
        EXPECT_TRUE(buttons.count(text)) << text << " " << ToolkitTranslationProblem().Std();
}

}  // namespace
