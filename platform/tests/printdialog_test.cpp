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
#include <vector>

#include "platform/WCanvas.h"
#include "platform/WDrawingTools.h"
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

// The copies, collation and order chosen in the dialog come out of a printer
// that can neither make copies nor turn the order itself (the PDF file): the
// canvas prints them.
TEST(RealPrintDialog, TheCopiesAndTheOrderChosenArePrintedAsAsked)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("masolatok.pdf");
    const auto print = [&](int copies, bool collate, bool reverse) {
        DriveNextModal([&](QWidget& shown) {
            auto* dialog = qobject_cast<QPrintDialog*>(&shown);
            ASSERT_NE(dialog, nullptr);
            if (auto* name = Named<QLineEdit>(shown, "filename")) name->setText(file);
            OpenPagesAndCopies(shown);
            if (auto* count = Named<QSpinBox>(shown, "copies")) count->setValue(copies);
            if (auto* collated = Named<QAbstractButton>(shown, "collate")) collated->setChecked(collate);
            if (auto* lastFirst = Named<QAbstractButton>(shown, "reverse")) {
                EXPECT_TRUE(lastFirst->isVisibleTo(&shown) && lastFirst->isEnabled());
                lastFirst->setChecked(reverse);
            }
            dialog->accept();
        });
        WPrintDialog dialog;
        EXPECT_TRUE(dialog.Run(nullptr, "Jegyzőkönyv nyomtatása"));
        const std::unique_ptr<WPrinterCanvas> canvas = dialog.TakeCanvas();
        if (!canvas) return std::vector<std::string>{};
        EXPECT_TRUE(canvas->StartDocument("Másolatok"));
        canvas->SetFont(WFont("30.Arial"));
        canvas->DrawText(WRect{300, 300, 900, 400}, "Első oldal");
        canvas->EndPage();
        canvas->DrawText(WRect{300, 900, 900, 1000}, "Második oldal");
        canvas->EndPage();
        canvas->DrawText(WRect{300, 1500, 900, 1600}, "Harmadik oldal");
        EXPECT_TRUE(canvas->EndDocument());
        return PdfPagePictures(file.toStdString());
    };
    const std::vector<std::string> once = print(1, true, false);
    ASSERT_EQ(PageLetters(once), "ABC");
    ExpectSheetsAsAsked(once,
                        {
                            {2, true, false, "ABCABC"},
                            {2, false, false, "AABBCC"},
                            {1, true, true, "CBA"},
                            {2, true, true, "CBACBA"},
                            {2, false, true, "CCBBAA"},
                        },
                        print);
}

// The colour mode chosen in the dialog for a PDF file: colour prints the
// drawing in its colours, grey prints it grey.
TEST(RealPrintDialog, TheColourModeChosenForAPdfFileIsPrinted)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("szinek.pdf");
    for (const char* mode : {"color", "grayscale"}) {
        SCOPED_TRACE(mode);
        DriveNextModal([&](QWidget& shown) {
            auto* dialog = qobject_cast<QPrintDialog*>(&shown);
            ASSERT_NE(dialog, nullptr);
            if (auto* name = Named<QLineEdit>(shown, "filename")) name->setText(file);
            OpenPagesAndCopies(shown);
            auto* tabs = Named<QTabWidget>(shown, "tabs");
            auto* choice = Named<QAbstractButton>(shown, mode);
            if (!tabs || !choice) return dialog->reject();
            for (QWidget* page = choice; page; page = page->parentWidget())
                if (tabs->indexOf(page) >= 0) tabs->setCurrentWidget(page);
            EXPECT_TRUE(choice->isVisibleTo(&shown) && choice->isEnabled());
            choice->click();
            dialog->accept();
        });
        WPrintDialog dialog;
        ASSERT_TRUE(dialog.Run(nullptr, "Diagram nyomtatása"));
        const std::unique_ptr<WPrinterCanvas> canvas = dialog.TakeCanvas();
        ASSERT_NE(canvas, nullptr);
        ASSERT_TRUE(canvas->StartDocument("Színek"));
        canvas->FillRect(WRect{223, 223, 2257, 1637}, WBrush{WRgb(255, 255, 223)});
        canvas->SetPen(WPen{WRgb(255, 0, 0), 5});
        canvas->SetBrush(WBrush{WRgb(0, 0, 255)});
        canvas->Polygon({{300, 300}, {900, 300}, {600, 800}});
        ASSERT_TRUE(canvas->EndDocument());
        const std::vector<std::string> pages = PdfPagePictures(file.toStdString(), PdfPageColours::AsPrinted);
        ASSERT_EQ(pages.size(), 1u);
        const PageInk ink = InkOf(pages[0]);
        EXPECT_GT(ink.inked, 0);
        if (std::string(mode) == "color") EXPECT_GT(ink.coloured, 0);
        else EXPECT_EQ(ink.coloured, 0);
    }
}

}  // namespace
