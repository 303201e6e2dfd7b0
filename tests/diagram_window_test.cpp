// The diagram window offscreen at device-pixel ratio 1: the boxes for no
// selection and no diagram, the captions, one object per block, closing and
// reopening at the same place, resizing, arranging, painting through the
// back buffer, the help button, printing to PDF through the responder, and a
// measurement deleted with its diagrams open.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/ProgramPaths.h"
#include "diagram/Diagram.h"
#include "diagram/DiagramHints.h"
#include "measurement/Meres.h"
#include "platform/WExeApplication.h"
#include "platform/WHelp.h"
#include "platform/WTestAccessibility.h"
#include "platform/WTestInput.h"
#include "platform/WTestScreen.h"
#include "support/DialogScript.h"
#include "support/MeasurementFakes.h"
#include "support/PdfPages.h"
#include "support/SmallDisk.h"

namespace {

// The exact texts of the two information boxes ShowDiagram can raise; the dialog script compares a
// shown box's text with these in full, so a changed word fails the test.
constexpr const char* NoSelection = "Nincs kiválasztott mérés. Nem tudok diagramot rajzolni.";
constexpr const char* NoDiagram = "A kiválasztott méréshez nem tartozik diagram.";
// Node texts as the tree would show them; the host carries them unchanged into the selection, and
// the window caption is built from them rather than from the transfer's header.
constexpr const char* NoiseNode = "007. tároló - ***  Hibakeresés (Vonali zaj)";
constexpr const char* QualificationNode = "1000. tároló - ***  Szeged állomás";

// A transfer whose kind mask holds only line noise, so the decoded measurement has the single
// frequency block that OpenNoise opens.
Bytes NoiseTransfer()
{
    TransferHeader h;
    h.kinds = Kind::LineNoise;
    return TransferBuilder(h).FrequencyRange(0, 0, 100, -512, -35).Build();
}

// Insulation, loop, insertion loss and far-end crosstalk.
Bytes QualificationTransfer()
{
    TransferHeader h;
    h.memoryNumber = 1000;
    h.qualification = 1;
    h.deviceName = "Szeged";
    // Bits 1, 2, 3 and 5 of the mask; only the two FrequencyRange calls below give blocks that can
    // hold a diagram, so insulation and loop end in the no-diagram box, and line noise, absent
    // from the mask, does too.
    h.kinds = (1 << 1) | (1 << 2) | (1 << 3) | (1 << 5);
    return TransferBuilder(h)
        .Insulation(100, 1, 2, 3)
        .Loop(200, 4, 5, 6)
        .FrequencyRange(-400, 10, 30, 55)
        .FrequencyRange(-300, 10, 30, 120, 50)
        .Build();
}

// Dereferences the block without a check, so it is only called for kinds the measurement has a
// block for; it yields nullptr while that block has no diagram yet.
Diagram* DiagramOf(Meres* m, MeasurementKind kind)
{
    return static_cast<Diagram*>(m->KindFrequencyBlock(kind)->diagram);
}

class DiagramWindowTest : public testing::Test {
protected:
    // Both measurements are decoded and put in the host's list before any test runs; an ASSERT
    // failing here stops the test before its body.
    void SetUp() override
    {
        noise = NewDecodedMeasurement(NoiseTransfer());
        qualification = NewDecodedMeasurement(QualificationTransfer());
        ASSERT_NE(noise, nullptr);
        ASSERT_NE(qualification, nullptr);
        host.measurements.Add(noise);
        host.measurements.Add(qualification);
    }
    // Every diagram of every listed measurement is closed, and the global DiagramList must then be
    // empty, so any diagram object a test leaves registered fails here; a test that deletes a
    // measurement first takes it out of the list so this loop never touches freed memory.
    void TearDown() override
    {
        for (Meres* m : host.measurements) m->CloseMeasurementDiagrams();
        EXPECT_TRUE(DiagramList.IsEmpty());
    }

    // The selection is rebuilt from an empty value, so the kind flag and parent text of an earlier
    // SelectKind cannot leak into a root selection.
    void SelectRoot(Meres* m, const char* text)
    {
        host.selected = m;
        host.node = MeasurementSelection{};
        host.node.nodeText = text;
    }
    // A kind node's text is the kind's own name, and its parent is the measurement's node; the
    // crosstalk caption below shows both joined by " - ".
    void SelectKind(Meres* m, MeasurementKind kind, const char* parent)
    {
        host.selected = m;
        host.node = MeasurementSelection{};
        host.node.kindNode = true;
        host.node.kind = kind;
        host.node.nodeText = KindName(kind);
        host.node.parentText = parent;
    }
    // Opens the noise diagram and lets it paint.
    Diagram* OpenNoise()
    {
        SelectRoot(noise, NoiseNode);
        ShowDiagram();
        WExeApplication::ProcessEvents();
        return DiagramOf(noise, Kind::LineNoise);
    }

    DialogScript script;
    TestMeasurementHost host;
    Meres* noise = nullptr;
    Meres* qualification = nullptr;
};

// With nothing selected, and then with a qualification whose root and whose insulation, loop and
// line-noise nodes have no frequency block, each command shows only its information box.
TEST_F(DiagramWindowTest, NoSelectionOrNoBlockShowsItsBoxAndMakesNothing)
{
    host.selected = nullptr;
    script.ExpectInformation(NoSelection);
    ShowDiagram();
    // A qualification's own node holds the mask of kinds: no block.
    SelectRoot(qualification, QualificationNode);
    script.ExpectInformation(NoDiagram);
    ShowDiagram();
    for (const MeasurementKind kind : {Kind::Insulation, Kind::Loop, Kind::LineNoise}) {
        SelectKind(qualification, kind, QualificationNode);
        script.ExpectInformation(NoDiagram);
        ShowDiagram();
    }
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(DiagramList.IsEmpty());
    // No form is left alive, not even a hidden one, after the refused commands.
    EXPECT_TRUE(WForm::LiveForms().empty());
}

TEST_F(DiagramWindowTest, OneObjectPerBlockCaptionedFromTheTree)
{
    Diagram* first = OpenNoise();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->WindowExists());
    EXPECT_EQ(first->Caption(), WString(NoiseNode) + " diagramja");
    EXPECT_EQ(first->caption, first->Caption());
    EXPECT_EQ(DiagramList.Count(), 1u);
    EXPECT_EQ(first->Name(), "Diagram");

    // The second command raises the same window, minimised or not.
    WTestInput::ClickMinimizeBox(first);
    SelectRoot(noise, "007. tároló - Hibakeresés (Vonali zaj)");  // saved since
    ShowDiagram();
    EXPECT_EQ(DiagramOf(noise, Kind::LineNoise), first);
    EXPECT_EQ(DiagramList.Count(), 1u);
    EXPECT_FALSE(first->IsMinimized());
    EXPECT_EQ(first->Caption(), "007. tároló - Hibakeresés (Vonali zaj) diagramja");

    SelectKind(qualification, Kind::FarEndCrosstalk, QualificationNode);
    ShowDiagram();
    Diagram* crosstalk = DiagramOf(qualification, Kind::FarEndCrosstalk);
    ASSERT_NE(crosstalk, nullptr);
    EXPECT_EQ(crosstalk->Caption(), WString(QualificationNode) + " - Távolvégi áthallás diagramja");
    EXPECT_EQ(crosstalk->kind, Kind::FarEndCrosstalk);
    EXPECT_EQ(DiagramList.Count(), 2u);
    // DiagramList keeps opening order: the noise diagram first, the crosstalk diagram second.
    EXPECT_EQ(DiagramList[1], crosstalk);
    // The insertion-loss block exists, but no object is made until its diagram is opened.
    EXPECT_EQ(DiagramOf(qualification, Kind::InsertionLoss), nullptr);
    EXPECT_TRUE(script.Done());
}

TEST_F(DiagramWindowTest, ClosingKeepsTheObjectAndReopeningComesBackWhereItWas)
{
    Diagram* d = OpenNoise();
    // WRect takes left, top, right and bottom here: a 640 by 470 window at 120, 90.
    const WRect placed{120, 90, 120 + 640, 90 + 470};
    d->SetOuterRect(placed);
    WExeApplication::ProcessEvents();
    // Closing destroys the window and its back buffer but keeps the object on the block, with the
    // size it last had.
    d->Close();
    EXPECT_FALSE(d->WindowExists());
    EXPECT_EQ(d->backBuffer, nullptr);
    EXPECT_EQ(DiagramOf(noise, Kind::LineNoise), d);
    EXPECT_EQ(d->rememberedRect.width, 640);
    EXPECT_EQ(d->rememberedRect.height, 470);

    SelectRoot(noise, NoiseNode);
    ShowDiagram();
    EXPECT_EQ(DiagramOf(noise, Kind::LineNoise), d);
    EXPECT_EQ(DiagramList.Count(), 1u);
    ASSERT_TRUE(d->WindowExists());
    EXPECT_EQ(d->OuterRect(), placed);

    // A rectangle on no screen keeps its size and comes back on a screen.
    d->Close();
    // A remembered place far off every screen, with width 500 and height 400; reopening must keep
    // that size and move the window onto a screen.
    d->rememberedRect = {-9000, -9000, 500, 400};
    ShowDiagram();
    const WRect back = d->OuterRect();
    EXPECT_EQ(back.Width(), 500);
    EXPECT_EQ(back.Height(), 400);
    EXPECT_TRUE(WForm::IsOnAnyScreen(back));
}

TEST_F(DiagramWindowTest, TheSurfaceGrowsTheButtonsFollowTheRightEdgeNeverBelowTheMinimum)
{
    Diagram* d = OpenNoise();
    const WRect pic = d->pic->WindowRect();
    const WRect print = d->pictbttn_print->WindowRect();
    const WRect outer = d->OuterRect();
    // Distance of a control's right side from the client area's right edge; the buttons keep the
    // gap the arrange button has before the resize.
    const auto fromRightEdge = [d](WControl* c) { return d->ClientRect().right - c->WindowRect().right; };
    const int arrangeGap = fromRightEdge(d->pictbttn_arrange);
    // Growing the window by 150 across and 100 down grows the picture by the same amounts and
    // moves the print button 150 right without changing its width.
    d->SetOuterRect(WRect{outer.left, outer.top, outer.right + 150, outer.bottom + 100});
    WExeApplication::ProcessEvents();
    EXPECT_EQ(d->pic->WindowRect(), (WRect{pic.left, pic.top, pic.right + 150, pic.bottom + 100}));
    EXPECT_EQ(d->pictbttn_print->WindowRect(),
              (WRect{print.left + 150, print.top, print.right + 150, print.bottom}));
    for (WControl* button : {d->pictbttn_arrange, d->pictbttn_print, d->pictbttn_help})
        EXPECT_EQ(fromRightEdge(button), arrangeGap) << button->Name().Std();

    // Asking for 100 by 100 gives 350 by 350, the smallest size the window allows.
    d->SetOuterRect(WRect{outer.left, outer.top, outer.left + 100, outer.top + 100});
    WExeApplication::ProcessEvents();
    EXPECT_EQ(d->OuterRect().Width(), 350);
    EXPECT_EQ(d->OuterRect().Height(), 350);
}

TEST_F(DiagramWindowTest, PaintingDrawsThroughABackBufferOfTheSurfacesSize)
{
    Diagram* d = OpenNoise();
    // Grabbing the picture makes it paint, after which the back buffer matches the picture's size
    // and the drawing area starts at 0, 0.
    const std::unique_ptr<WBitmap> shot = WTestScreen::Grab(d->pic);
    ASSERT_NE(shot, nullptr);
    ASSERT_NE(d->backBuffer, nullptr);
    const WRect pic = d->pic->WindowRect();
    EXPECT_EQ(d->backBuffer->Width(), pic.Width());
    EXPECT_EQ(d->backBuffer->Height(), pic.Height());
    EXPECT_EQ(d->drawingArea, (WRect{0, 0, pic.Width(), pic.Height()}));
    // The canvas pointer is set only while drawing runs and is null again once a paint ends.
    EXPECT_EQ(d->canvas, nullptr);  // only while drawing
    // The screen shows the buffer: the origin's axis pixel and the plot area.
    EXPECT_EQ(shot->PixelAt(d->origin.x, d->origin.y), WBlack);
    const int insideX = d->plotArea.x + 1, insideY = d->plotArea.y + 1;  // between the first grid lines
    // The plot background colour, read both from the screen and from the back buffer, shows the
    // screen was filled from the buffer.
    EXPECT_EQ(shot->PixelAt(insideX, insideY), WRgb(255, 255, 223));
    const WColor buffered = d->backBuffer->PixelAt(insideX, insideY);
    EXPECT_EQ(buffered, WRgb(255, 255, 223));

    // A resize drops the buffer and paints anew at the new size.
    const WRect outer = d->OuterRect();
    // Growing by 60 across and 40 down; the next grab repaints and the buffer comes back 60 and 40
    // larger.
    d->SetOuterRect(WRect{outer.left, outer.top, outer.right + 60, outer.bottom + 40});
    WExeApplication::ProcessEvents();
    WTestScreen::Grab(d->pic);
    ASSERT_NE(d->backBuffer, nullptr);
    EXPECT_EQ(d->backBuffer->Width(), pic.Width() + 60);
    EXPECT_EQ(d->backBuffer->Height(), pic.Height() + 40);
}

TEST_F(DiagramWindowTest, ArrangeGivesTheOtherOpenDiagramsThisSizeAndKeepsTheirPlaces)
{
    Diagram* first = OpenNoise();
    SelectKind(qualification, Kind::InsertionLoss, QualificationNode);
    ShowDiagram();
    SelectKind(qualification, Kind::FarEndCrosstalk, QualificationNode);
    ShowDiagram();
    Diagram* second = DiagramOf(qualification, Kind::InsertionLoss);
    Diagram* third = DiagramOf(qualification, Kind::FarEndCrosstalk);

    // Alone it changes nothing.
    third->Close();
    second->Close();
    const WRect alone = first->OuterRect();
    first->pictbttn_arrange->ClickEvent.Fire();
    EXPECT_EQ(first->OuterRect(), alone);

    SelectKind(qualification, Kind::InsertionLoss, QualificationNode);
    ShowDiagram();
    // The second is placed at 300, 200 with 400 by 380 and the first is given 700 by 500; after
    // arranging, the second has 700 by 500 at its own top-left corner.
    second->SetOuterRect(WRect{300, 200, 300 + 400, 200 + 380});
    first->SetOuterRect(WRect{10, 20, 10 + 700, 20 + 500});
    WExeApplication::ProcessEvents();
    // The third stays closed.
    WEventData click;
    click.source = first->pictbttn_arrange;
    first->pictbttn_arrange->ClickEvent.Fire(click);
    WExeApplication::ProcessEvents();
    EXPECT_EQ(second->OuterRect(), (WRect{300, 200, 300 + 700, 200 + 500}));
    EXPECT_EQ(first->OuterRect(), (WRect{10, 20, 10 + 700, 20 + 500}));
    EXPECT_FALSE(third->WindowExists());
    // The closed third is skipped: its remembered width stays the one it had when closed, equal to
    // the first's width before the resize.
    EXPECT_EQ(third->rememberedRect.width, alone.Width());
}

TEST_F(DiagramWindowTest, TheButtonsShowTheirHintsAndHelpOpensTopicSix)
{
    Diagram* d = OpenNoise();
    EXPECT_EQ(DiagramPrintHint, "Diagram nyomtatása");
    EXPECT_EQ(DiagramArrangeHint, "Minden diagram egyforma méretű");
    EXPECT_EQ(DiagramHelpHint, "Súgó");
    // Hints go to the window's status bar.
    EXPECT_EQ(d->hintDisplay, d->StatusBar());
    const struct {
        WControl* control;
        const WString& hint;
    } cases[] = {{d->pictbttn_arrange, DiagramArrangeHint}, {d->pictbttn_print, DiagramPrintHint},
                 {d->pictbttn_help, DiagramHelpHint}};
    for (const auto& c : cases) {
        // Moving over a button writes its hint, and moving over the picture clears it; the
        // accessible name of each button equals its hint.
        c.control->MouseMoveEvent.Fire();
        EXPECT_EQ(d->hintDisplay->Text(), c.hint);
        EXPECT_EQ(WTestAccessibility::Of(*c.control).name, c.hint.Std()) << "a screen reader's name";
        d->pic->MouseMoveEvent.Fire();
        EXPECT_EQ(d->hintDisplay->Text(), "");
    }
    // The help path is set so the click can open the help file, and the shown topic must be the
    // diagram's own.
    HelpFilePath = WFilePath::ProgramFolder() + "NDQ2000.hlp";
    d->pictbttn_help->ClickEvent.Fire();
    EXPECT_EQ(WHelpShownTopic(), Diagram::HelpTopic);
    WCloseHelp();
}

// Reads the whole file as bytes; a file that cannot be opened gives an empty string, so the checks
// below fail rather than throw.
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

TEST_F(DiagramWindowTest, PrintingToPdfRestoresTheScreenBeforeItsBox)
{
    Diagram* d = OpenNoise();
    const WRect screenArea = d->drawingArea;
    // The process id in the name keeps runs in parallel from writing the same file.
    const std::string path = testing::TempDir() + "diagram_" + std::to_string(getpid()) + ".pdf";
    script.ExpectPrintDialog(WString(path));
    DialogScript::Expected box;
    box.kind = WShownKind::MessageBox;
    box.caption = "Információ";
    box.text = "A diagram nyomtatása elkezdődött.";
    box.answer.button = IDOK;
    bool restoredBeforeTheBox = false;
    WPoint printedOrigin, printedFarCorner;
    // Runs while the box is on screen, so it records the state at that moment: printing's drawing
    // area, margin, counter and canvas must already be back to the screen's values.
    box.onShown = [&](const WShownDialog&) {
        restoredBeforeTheBox = d->drawingArea == screenArea && d->margin == Diagram::ScreenMargin &&
                               DiagramPrinting == 0 && d->canvas == nullptr;
        printedOrigin = d->origin;  // the corners stay as printed until the next paint
        printedFarCorner = d->farCorner;
    };
    script.Expect(box);
    d->pictbttn_print->ClickEvent.Fire();
    ASSERT_TRUE(script.Done());
    EXPECT_EQ(script.Shown().at(0).caption, "Diagram nyomtatása");
    EXPECT_TRUE(restoredBeforeTheBox);
    // The A4 band (2480 units wide): 223 to 2256 across, 167 to 1692 down,
    // margin 124; its top moved down by the caption's line in the printed
    // size (30 points, 40 units high on paper).
    EXPECT_EQ(printedOrigin, (WPoint{223 + 124, 1692 - 124}));
    // The far corner's x is the band's right edge less the margin: 2256 - 124 = 2132.
    EXPECT_EQ(printedFarCorner.x, 2256 - 124);
    // The far corner's y is the band's top, the caption's line and the margin added; for example a
    // far y of 333 gives 333 - 124 - 167 = 42, within the allowed 40 to 50.
    const int captionLine = printedFarCorner.y - 124 - 167;
    EXPECT_GE(captionLine, 40);
    EXPECT_LE(captionLine, 50);
    const std::string pdf = FileText(path);
    // rfind from position 0 finds "%PDF" only as the file's first bytes.
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    // The document's title, as the PDF's information keeps it (UTF-16).
    std::string title = "/Title (\xFE\xFF";
    // After the FE FF mark, each ASCII character of the title is written as two bytes with a zero
    // first.
    for (const char c : std::string("KDV-520 diagram")) title += std::string(1, '\0') + c;
    EXPECT_NE(pdf.find(title + ")"), std::string::npos);
    std::remove(path.c_str());

    // A document that cannot start: the warning, the screen state back.
    script.ExpectPrintDialog("/nonexistent/folder/diagram.pdf");
    script.ExpectWarning("Nem sikerült kinyomtatni a diagramot.");
    d->pictbttn_print->ClickEvent.Fire();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(d->drawingArea, screenArea);
    EXPECT_EQ(d->margin, Diagram::ScreenMargin);
    EXPECT_EQ(DiagramPrinting, 0);
}

// Two copies chosen in the print dialog, into a PDF file: the diagram's page
// twice, the second as the first.
TEST_F(DiagramWindowTest, TwoCopiesChosenInTheDialogPrintTheDiagramTwice)
{
    Diagram* d = OpenNoise();
    const std::string path = testing::TempDir() + "copies_" + std::to_string(getpid()) + ".pdf";
    // The print dialog is answered with the file and two copies.
    script.ExpectPrintDialog(WString(path), 2);
    script.ExpectInformation("A diagram nyomtatása elkezdődött.");
    d->pictbttn_print->ClickEvent.Fire();
    ASSERT_TRUE(script.Done());
    EXPECT_EQ(PageLetters(PdfPagePictures(path)), "AA");
    std::remove(path.c_str());
}

// A PDF file the disk cannot hold whole: the print failed, the screen's state
// is back, and the cut file is not left behind.
TEST_F(DiagramWindowTest, PrintingOntoAFullDiskWarnsAndLeavesNoFile)
{
    Diagram* d = OpenNoise();
    const WRect screenArea = d->drawingArea;
    // SCOPED_TRACE adds the disk's own description to every failure inside this test.
    SmallDisk disk(8);
    SCOPED_TRACE(disk.How());
    script.ExpectPrintDialog(WString(disk.File("diagram.pdf")));
    script.ExpectWarning("Nem sikerült kinyomtatni a diagramot.");
    d->pictbttn_print->ClickEvent.Fire();
    EXPECT_TRUE(script.Done());
    // The partly written file is removed, so the disk holds no names.
    EXPECT_EQ(disk.Names(), std::vector<std::string>{});
    EXPECT_EQ(d->drawingArea, screenArea);
    EXPECT_EQ(d->margin, Diagram::ScreenMargin);
    EXPECT_EQ(DiagramPrinting, 0);
}

TEST_F(DiagramWindowTest, CancellingThePrintDialogLeavesTheScreenUnchanged)
{
    Diagram* d = OpenNoise();
    const std::unique_ptr<WBitmap> before = WTestScreen::Grab(d->pic);
    ASSERT_NE(before, nullptr);
    const WRect area = d->drawingArea;
    // An empty answer cancels the dialog; no box follows, which Done confirms.
    script.ExpectPrintDialog("");
    d->pictbttn_print->ClickEvent.Fire();
    EXPECT_TRUE(script.Done());  // no box
    EXPECT_EQ(d->drawingArea, area);
    EXPECT_EQ(d->margin, Diagram::ScreenMargin);
    EXPECT_EQ(DiagramPrinting, 0);
    const std::unique_ptr<WBitmap> after = WTestScreen::Grab(d->pic);
    ASSERT_NE(after, nullptr);
    // The picture is pixel for pixel the same as before, so nothing drawn at printing size reached
    // the screen.
    EXPECT_TRUE(WTestScreen::SamePixels(*after, *before));
}

TEST_F(DiagramWindowTest, ADeletedMeasurementsDiagramsCloseAndLeaveTheList)
{
    OpenNoise();
    SelectKind(qualification, Kind::InsertionLoss, QualificationNode);
    ShowDiagram();
    SelectKind(qualification, Kind::FarEndCrosstalk, QualificationNode);
    ShowDiagram();
    DiagramOf(qualification, Kind::InsertionLoss)->Close();  // one closed, one open
    // Closed diagrams stay in the list, so one closed and two open make three.
    ASSERT_EQ(DiagramList.Count(), 3u);

    // Taking the measurement out of the host's list first keeps TearDown's loop from reaching the
    // deleted object.
    host.measurements.RemoveItem(qualification);
    qualification->CloseMeasurementDiagrams();
    delete qualification;
    WExeApplication::ProcessEvents();
    // Both diagrams of the deleted measurement, the closed and the open, have left the list; only
    // the noise diagram remains.
    ASSERT_EQ(DiagramList.Count(), 1u);
    EXPECT_EQ(DiagramList[0], DiagramOf(noise, Kind::LineNoise));
    EXPECT_EQ(WForm::LiveForms().size(), 1u);
    // What is left still arranges and paints.
    DiagramOf(noise, Kind::LineNoise)->pictbttn_arrange->ClickEvent.Fire();
    WTestScreen::Grab(DiagramOf(noise, Kind::LineNoise)->pic);
}

}  // namespace
