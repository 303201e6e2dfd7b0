// The report on paper: placed inside the margins in the printer fonts,
// continued on further pages, the job named and reported, the view left as
// it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "support/DialogScript.h"
#include "support/LogLineCapture.h"
#include "support/PdfPages.h"
#include "support/ReportFixtures.h"
#include "support/SmallDisk.h"
#include "support/TempFolder.h"

namespace {

// Text of the information box shown once printing has started; tests that expect printing to go
// ahead queue it on the script before the printing call, because the box appears inside that call.
constexpr const char* PrintStarted = "A jegyzőkönyv nyomtatása elkezdődött.";

// Names a drawn piece by page, top-left corner and text, so a failed placement check says which
// piece failed and where it was drawn.
std::string Describe(const RecordingCanvas::Drawn& d)
{
    return "page " + std::to_string(d.page) + " (" + std::to_string(d.rect.left) + ", " + std::to_string(d.rect.top) +
           ") \"" + d.text.Std() + "\"";
}

// Packs a font into one string: size, then face, then .Bold and .Underline when set, in that
// order. A 40-point bold Arial reads "40.Arial.Bold", so one comparison checks all four
// properties.
std::string FontOf(const RecordingCanvas::Drawn& d)
{
    return std::to_string(d.font.pointSize) + "." + d.font.face.Std() + (d.font.bold ? ".Bold" : "") +
           (d.font.underline ? ".Underline" : "");
}

// Each test gets its own temporary folder for PDF output, a fixture that opens transfers as
// reports, and a dialog script on which the expected boxes and print dialogs are queued before the
// call that shows them.
class ReportPrint : public testing::Test {
protected:
    TempFolder folder;
    ReportFixture fixture;
    DialogScript script;
};

TEST_F(ReportPrint, TheLargestReportStaysInsideTheMarginsOnEveryPage)
{
    Record& record = fixture.Open(LargestTransfer());
    const std::string before = record.rtb->PlainText().Std();
    // The canvas records every drawn text with its page, rectangle and font, and the checks below
    // read these back from drawn.
    RecordingCanvas canvas(folder.File("largest.pdf"));
    script.ExpectInformation(PrintStarted);
    ASSERT_TRUE(record.PrintRecordOn(canvas));

    const int W = canvas.Width();
    const int H = canvas.Height();
    // The margin is 9% of the width on all four sides. For W = 5000 it is 450, so pieces start at
    // 450 or later and end by 4550; left and top compare with the truncated value, right and
    // bottom with the double.
    const double m = 0.09 * W;
    ASSERT_GT(canvas.PagesStarted(), 2);
    ASSERT_FALSE(canvas.drawn.empty());
    for (const RecordingCanvas::Drawn& d : canvas.drawn) {
        EXPECT_GE(d.rect.left, static_cast<int>(m)) << Describe(d);
        EXPECT_GE(d.rect.top, static_cast<int>(m)) << Describe(d);
        EXPECT_LE(d.rect.right, W - m) << Describe(d);
        // Only a line's top is held above the bottom margin, so a line that starts just inside it
        // may still reach into the margin.
        EXPECT_LT(d.rect.top, H - m) << Describe(d);
        EXPECT_NE(d.text, "SOREMELES");
    }
    // Each further page starts at the top of the printable area.
    for (int page = 2; page <= canvas.PagesStarted(); ++page) {
        // drawn keeps drawing order, so the first piece found for a page is that page's first
        // line.
        const auto first = std::find_if(canvas.drawn.begin(), canvas.drawn.end(),
                                        [page](const RecordingCanvas::Drawn& d) { return d.page == page; });
        ASSERT_NE(first, canvas.drawn.end()) << page;
        const int lineHeight = first->rect.Height();
        // The first line may sit at most one line height below the top margin.
        EXPECT_LE(first->rect.top, static_cast<int>(m) + lineHeight) << Describe(*first);
    }
    // Printing built the same view again, caret at the start.
    EXPECT_EQ(record.rtb->PlainText().Std(), before);
    EXPECT_EQ(record.rtb->SelectionStart(), 0);
    EXPECT_EQ(record.rtb->SelectionEnd(), 0);
    // After printing, the report no longer points at the canvas, which goes out of scope with this
    // test.
    EXPECT_EQ(record.printerCanvas, nullptr);
}

TEST_F(ReportPrint, PiecesStandInTheirColumnsInTheirPrinterFonts)
{
    TransferBuilder b(QualificationHeader((1u << Kind::Insulation) | (1u << Kind::NearEndCrosstalk)));
    // The six points from 1.0 to 1.5 kHz carry 0.5, 0.1, 0.3, 0.5, 0.2 and 0.1, so the maximum and
    // the minimum each occur twice.
    b.Insulation(100, 789, 789, 789).Frequency(0, 10, 15, 0, {5, 1, 3, 5, 2, 1});
    Record& record = fixture.Open(b.Build());
    RecordingCanvas canvas(folder.File("columns.pdf"));
    script.ExpectInformation(PrintStarted);
    ASSERT_TRUE(record.PrintRecordOn(canvas));

    const int W = canvas.Width();
    const int left = static_cast<int>(0.09 * W);
    // q is a quarter of the width between the margins, each margin truncated first. For W = 5000
    // this gives left = 450, right = 4550 and q = 1025.
    const int q = (static_cast<int>(W - 0.09 * W) - left) / 4;
    // Returns the first piece with exactly this text. On a miss it records a failure and returns
    // an empty piece, so the following checks fail instead of reading past the end.
    const auto find = [&](const char* text) {
        const auto it = std::find_if(canvas.drawn.begin(), canvas.drawn.end(),
                                     [&](const RecordingCanvas::Drawn& d) { return d.text == text; });
        EXPECT_NE(it, canvas.drawn.end()) << text;
        return it == canvas.drawn.end() ? RecordingCanvas::Drawn{} : *it;
    };
    const RecordingCanvas::Drawn title = find("KDV-520 mérési jegyzőkönyv");
    EXPECT_EQ(title.rect.left, left);
    EXPECT_EQ(title.rect.top, left);  // top margin from the width too
    EXPECT_EQ(FontOf(title), "40.Arial.Bold");
    const RecordingCanvas::Drawn time = find("A mérés ideje: ");
    // The time label starts at the third quarter, and the limit heading further down starts at the
    // fourth.
    EXPECT_EQ(time.rect.left, left + 2 * q);
    EXPECT_EQ(FontOf(time), "30.Arial.Bold");
    const RecordingCanvas::Drawn date = find("1998.11.30. 09:45");
    EXPECT_EQ(date.rect.left, time.rect.right);  // run on
    EXPECT_EQ(date.rect.top, time.rect.top);
    EXPECT_EQ(FontOf(date), "30.Times New Roman");
    EXPECT_EQ(FontOf(find("Szigetelési ellenállás")), "32.Arial.Bold.Underline");
    EXPECT_EQ(FontOf(find("JÓ")), "32.Arial.Bold.Underline");
    EXPECT_EQ(find("Határérték  [MOhm]").rect.left, left + 3 * q);

    // The table: five columns 0.8 q apart; the extremes in the label font,
    // whichever cells hold them.
    std::vector<RecordingCanvas::Drawn> cells;
    for (const RecordingCanvas::Drawn& d : canvas.drawn)
        if (d.text.Std().find("  ") != std::string::npos && d.text.Std()[0] == '1') cells.push_back(d);
    ASSERT_EQ(cells.size(), 6u);
    const char* texts[] = {"1.0  0.5", "1.2  0.3", "1.4  0.2", "1.1  0.1", "1.3  0.5", "1.5  0.1"};
    // Six points fill two rows, running down each column first, so the cells come in row order:
    // 1.0, 1.2, 1.4, then 1.1, 1.3, 1.5.
    const int columns[] = {0, 1, 2, 0, 1, 2};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].text, texts[i]);
        // Column c starts 0.8·c·q after the left margin, truncated. For q = 1025, column 1 is at
        // 450 + 820 = 1270.
        EXPECT_EQ(cells[i].rect.left, static_cast<int>(left + 0.8 * columns[i] * q)) << texts[i];
        // Every cell holding 0.5 or 0.1 counts as an extreme, not only the first of each. Only 1.2
        // and 1.4, holding 0.3 and 0.2, keep the value font.
        const bool extreme = i != 1 && i != 2;
        EXPECT_EQ(FontOf(cells[i]), extreme ? "30.Arial.Bold" : "30.Times New Roman") << texts[i];
    }
    // 1.1 heads the second row, so it is drawn below 1.0.
    EXPECT_LT(cells[0].rect.top, cells[3].rect.top);
}

// The document title as the PDF's information dictionary holds it: UTF-16
// big-endian after a byte order mark.
std::string PdfTitle(std::u16string_view title)
{
    // After the byte order mark, each character follows as two bytes, high byte first.
    std::string out = "/Title (\xFE\xFF";
    for (const char16_t c : title) {
        for (const char byte : {static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)}) {
            // PDF literal strings escape parentheses and backslash, and half of a UTF-16 unit can
            // equal one of them: U+0028 is written as 00 5C 28.
            if (byte == '(' || byte == ')' || byte == '\\') out += '\\';
            out += byte;
        }
    }
    return out + ")";
}

TEST_F(ReportPrint, ThePrintCommandNamesTheJobAndReportsOnlyAfterItEnded)
{
    TransferBuilder b(FaultFindingHeader(Kind::Loop));
    b.Loop(0, 1, 2, 3);
    Record& record = fixture.Open(b.Build());
    const std::string pdf = folder.File("job.pdf");
    script.ExpectPrintDialog(WString(pdf));
    // The information box is built by hand so that onShown can read the PDF at the moment the box
    // appears.
    DialogScript::Expected started{WShownKind::MessageBox, "Információ", PrintStarted};
    started.answer.button = IDOK;
    bool documentEnded = false;
    started.onShown = [&](const WShownDialog&) {
        const std::vector<std::uint8_t> bytes = ReadBytes(pdf);
        // %%EOF closes a PDF file, so finding it while the box is up shows the document was ended
        // before the box was shown.
        documentEnded = std::string(bytes.begin(), bytes.end()).find("%%EOF") != std::string::npos;
    };
    script.Expect(std::move(started));
    ASSERT_TRUE(record.PrintRecord());
    EXPECT_TRUE(documentEnded);
    const std::vector<std::uint8_t> bytes = ReadBytes(pdf);
    const std::string content(bytes.begin(), bytes.end());
    // The job's title, spelled as given here, must appear in the file's information dictionary.
    EXPECT_NE(content.find(PdfTitle(u"KDV-520 jegyzökönyv")), std::string::npos);
}

// Copies and order chosen in the print dialog, into a PDF file: the report's
// n pages come out as 2n, the whole report twice when collated, else each
// page twice before the next; reversed, sheet i is page n + 1 - i.
TEST_F(ReportPrint, TheCopiesAndTheOrderChosenInTheDialogArePrinted)
{
    Record& record = fixture.Open(LargestTransfer());
    // Each print overwrites the same file and returns one picture per page, in file order.
    const auto print = [&](int copies, bool collate, bool reverse) {
        const std::string pdf = folder.File("copies.pdf");
        script.ExpectPrintDialog(WString(pdf), copies, collate, reverse);
        script.ExpectInformation(PrintStarted);
        EXPECT_TRUE(record.PrintRecord());
        return PdfPagePictures(pdf);
    };
    const std::vector<std::string> once = print(1, true, false);
    // There are several pages, so the collated, uncollated and reversed orders can be told apart.
    ASSERT_GT(once.size(), 2u);
    std::vector<std::string> collated = once;
    collated.insert(collated.end(), once.begin(), once.end());
    std::vector<std::string> uncollated;
    for (const std::string& page : once) uncollated.insert(uncollated.end(), 2, page);
    // EXPECT_TRUE over == reports only the message on a mismatch, not the page pictures.
    EXPECT_TRUE(print(2, true, false) == collated) << "the report whole, twice";
    EXPECT_TRUE(print(2, false, false) == uncollated) << "each page twice";
    EXPECT_TRUE(print(1, true, true) == std::vector<std::string>(once.rbegin(), once.rend())) << "last page first";
}

// A PDF file the disk cannot hold whole: the print failed, and the cut file
// is not left behind.
TEST_F(ReportPrint, APrintTheDiskCannotHoldWarnsAndLeavesNoFile)
{
    Record& record = fixture.Open(LargestTransfer());
    SmallDisk disk(8);
    SCOPED_TRACE(disk.How());
    LogLineCapture log;
    // The dialog answers with a file on the small disk, which fills before the PDF is complete.
    script.ExpectPrintDialog(WString(disk.File("jegyzokonyv.pdf")));
    script.ExpectWarning("Nem sikerült kinyomtatni a jegyzőkönyvet.");
    EXPECT_FALSE(record.PrintRecord());
    EXPECT_TRUE(script.Done());
    // The partly written file has been removed, leaving the disk empty.
    EXPECT_EQ(disk.Names(), std::vector<std::string>{});
    EXPECT_EQ(log.lines(), std::vector<std::string>{"PrintRecord(): a nyomtatas befejezese nem sikerult"});
    EXPECT_EQ(record.printerCanvas, nullptr);
}

TEST_F(ReportPrint, ACancelledOrRefusedJobShowsNothingAndKeepsTheView)
{
    TransferBuilder b(FaultFindingHeader(Kind::Loop));
    b.Loop(0, 1, 2, 3);
    Record& record = fixture.Open(b.Build());
    const std::string before = record.rtb->PlainText().Std();
    LogLineCapture log;
    script.ExpectPrintDialog(WString());  // Cancel
    EXPECT_FALSE(record.PrintRecord());
    // A cancel is not a failure: no box is scripted for it and nothing is logged.
    EXPECT_TRUE(log.lines().empty());
    // A printer that refuses the job: a file that cannot be made. Only the
    // log hears of it.
    script.ExpectPrintDialog(WString(folder.File("no/such/folder/job.pdf")));
    EXPECT_FALSE(record.PrintRecord());
    // The refused job adds exactly one log line, and no box is queued for it.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"PrintRecord(): a nyomtatas nem indult el"});
    // Neither attempt changed the view's text.
    EXPECT_EQ(record.rtb->PlainText().Std(), before);
    EXPECT_EQ(record.printerCanvas, nullptr);
}

}  // namespace
