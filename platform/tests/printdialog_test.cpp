// The real print dialog, with no responder: the program's title over Qt's own
// texts in Hungarian (the user's locale aside); cancelled, nothing prints; the
// next dialog opens on the printer, paper and orientation chosen last; the
// whole document is printed, so no pages are offered to pick.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <set>
#include <string>

#include "platform/WCanvas.h"
#include "platform/WToolkit.h"
#include "platform/tests/RealModal.h"
#include "platform/tests/support/PdfPages.h"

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

// What the user sets in the dialog and its printer properties, found by the
// names the toolkit gives them.
template <class Widget>
Widget* Named(QWidget& dialog, const char* name)
{
    Widget* widget = dialog.findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

TEST(RealPrintDialog, TheNextDialogOpensOnThePrinterPaperAndOrientationChosenLast)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("jegyzokonyv.pdf");
    DriveNextModal([&](QWidget& shown) {
        auto* dialog = qobject_cast<QPrintDialog*>(&shown);
        ASSERT_NE(dialog, nullptr);
        // The file printer (the one a machine without CUPS queues has), A5,
        // landscape.
        if (auto* name = Named<QLineEdit>(shown, "filename")) name->setText(file);
        // Paper and orientation are in the printer's properties, a modal
        // dialog of its own.
        QTimer::singleShot(0, [] {
            QWidget* properties = QApplication::activeModalWidget();
            ASSERT_NE(properties, nullptr);
            if (auto* size = Named<QComboBox>(*properties, "pageSizeCombo")) {
                size->setCurrentIndex(size->findText("A5", Qt::MatchStartsWith));
                EXPECT_GE(size->currentIndex(), 0);
            }
            if (auto* landscape = Named<QRadioButton>(*properties, "landscape")) landscape->click();
            if (auto* box = qobject_cast<QDialog*>(properties)) box->accept();
        });
        if (auto* properties = Named<QPushButton>(shown, "properties")) properties->click();
        dialog->accept();
    });
    WPrintDialog first;
    ASSERT_TRUE(first.Run(nullptr, "Jegyzőkönyv nyomtatása"));
    first.TakeCanvas();

    QString preselectedFile;
    QPageSize::PageSizeId preselectedSize = QPageSize::Custom;
    QPageLayout::Orientation preselectedOrientation = QPageLayout::Portrait;
    QString fileShown;
    DriveNextModal([&](QWidget& shown) {
        auto* dialog = qobject_cast<QPrintDialog*>(&shown);
        ASSERT_NE(dialog, nullptr);
        preselectedFile = dialog->printer()->outputFileName();
        preselectedSize = dialog->printer()->pageLayout().pageSize().id();
        preselectedOrientation = dialog->printer()->pageLayout().orientation();
        if (auto* name = Named<QLineEdit>(shown, "filename")) fileShown = name->text();
        dialog->reject();
    });
    WPrintDialog second;  // another window's dialog: the choice is the run's
    EXPECT_FALSE(second.Run(nullptr, "Diagram nyomtatása"));
    EXPECT_EQ(preselectedFile, file);
    EXPECT_EQ(preselectedSize, QPageSize::A5);
    EXPECT_EQ(preselectedOrientation, QPageLayout::Landscape);
    EXPECT_EQ(fileShown, file);
}

// The dialog's options, shown as the user opens them: the options button
// ("Beállítások >>") pressed and the tab with the pages and copies in front.
void OpenPagesAndCopies(QWidget& dialog)
{
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        for (QAbstractButton* button : buttons->buttons())
            if (buttons->buttonRole(button) == QDialogButtonBox::ResetRole) button->click();
    auto* tabs = Named<QTabWidget>(dialog, "tabs");
    auto* copiesTab = Named<QWidget>(dialog, "copiesTab");
    if (tabs && copiesTab) tabs->setCurrentWidget(copiesTab);
}

bool Offered(QWidget& dialog, const char* name)
{
    QWidget* widget = Named<QWidget>(dialog, name);
    return widget && widget->isVisibleTo(&dialog) && widget->isEnabled();
}

TEST(RealPrintDialog, OffersNoPagesToPickButTheCopiesAndThePrinter)
{
    std::set<std::string> offered;
    DriveNextModal([&](QWidget& shown) {
        OpenPagesAndCopies(shown);
        // The range radio enables its numbers: a range the user could pick
        // shows as all three.
        if (auto* range = shown.findChild<QRadioButton*>("printRange"); range && range->isVisibleTo(&shown))
            range->click();
        for (const char* name : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit",
                                 "printCurrentPage", "printSelection", "copies", "collate", "printers",
                                 "properties", "filename"})
            if (Offered(shown, name)) offered.insert(name);
        if (auto* dialog = qobject_cast<QDialog*>(&shown)) dialog->reject();
    });
    WPrintDialog dialog;
    EXPECT_FALSE(dialog.Run(nullptr, "Jegyzőkönyv nyomtatása"));
    EXPECT_EQ(offered, (std::set<std::string>{"copies", "collate", "printers", "properties", "filename"}));
}

// Whatever the dialog's fields held at the print button, the printer the
// canvas prints on is set to every page, in this job and the next one.
TEST(RealPrintDialog, HandsOutAPrinterForAllPagesWhateverTheRangeFieldsHeld)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("jegyzokonyv.pdf");
    for (const char* job : {"first", "next"}) {
        SCOPED_TRACE(job);
        QPrinter* handedOut = nullptr;
        bool openedOnAll = false;
        DriveNextModal([&](QWidget& shown) {
            auto* dialog = qobject_cast<QPrintDialog*>(&shown);
            ASSERT_NE(dialog, nullptr);
            handedOut = dialog->printer();  // the one the canvas prints on
            if (auto* all = Named<QRadioButton>(shown, "printAll")) openedOnAll = all->isChecked();
            if (auto* name = Named<QLineEdit>(shown, "filename")) name->setText(file);
            OpenPagesAndCopies(shown);
            // Pages 2 to 2 in the range fields, shown or not: the toolkit
            // reads them at the print button all the same.
            if (auto* range = Named<QRadioButton>(shown, "printRange")) range->click();
            if (auto* from = Named<QSpinBox>(shown, "from")) from->setValue(2);
            if (auto* to = Named<QSpinBox>(shown, "to")) to->setValue(2);
            dialog->accept();
        });
        WPrintDialog dialog;
        ASSERT_TRUE(dialog.Run(nullptr, "Jegyzőkönyv nyomtatása"));
        const std::unique_ptr<WPrinterCanvas> canvas = dialog.TakeCanvas();
        ASSERT_NE(canvas, nullptr);
        ASSERT_NE(handedOut, nullptr);
        EXPECT_TRUE(openedOnAll);
        EXPECT_EQ(handedOut->printRange(), QPrinter::AllPages);
        EXPECT_EQ(handedOut->fromPage(), 0);
        EXPECT_EQ(handedOut->toPage(), 0);
        EXPECT_TRUE(handedOut->pageRanges().isEmpty());
    }
}

// The copies and collation chosen in the dialog come out of a printer that
// cannot make copies itself (the PDF file): the canvas prints them.
TEST(RealPrintDialog, TheCopiesChosenArePrintedCollatedOrNot)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("masolatok.pdf");
    const struct {
        bool collate;
        const char* sheets;
    } cases[] = {{true, "ABAB"}, {false, "AABB"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheets);
        DriveNextModal([&](QWidget& shown) {
            auto* dialog = qobject_cast<QPrintDialog*>(&shown);
            ASSERT_NE(dialog, nullptr);
            if (auto* name = Named<QLineEdit>(shown, "filename")) name->setText(file);
            OpenPagesAndCopies(shown);
            if (auto* copies = Named<QSpinBox>(shown, "copies")) copies->setValue(2);
            if (auto* collate = Named<QAbstractButton>(shown, "collate")) collate->setChecked(c.collate);
            dialog->accept();
        });
        WPrintDialog dialog;
        ASSERT_TRUE(dialog.Run(nullptr, "Jegyzőkönyv nyomtatása"));
        const std::unique_ptr<WPrinterCanvas> canvas = dialog.TakeCanvas();
        ASSERT_NE(canvas, nullptr);
        ASSERT_TRUE(canvas->StartDocument("Másolatok"));
        canvas->SetFont(WFont("30.Arial"));
        canvas->DrawText(WRect{300, 300, 900, 400}, "Első oldal");
        canvas->EndPage();
        canvas->DrawText(WRect{300, 900, 900, 1000}, "Második oldal");
        ASSERT_TRUE(canvas->EndDocument());
        EXPECT_EQ(PageLetters(PdfPagePictures(file.toStdString())), c.sheets);
    }
}

}  // namespace
