// The diagram window: the object and its list, opening and raising, painting
// through the back buffer, resizing, arranging, closing and printing.
#include "diagram/Diagram.h"

#include "common/Help.h"
#include "common/Hints.h"
#include "common/MainWindow.h"
#include "common/Messages.h"
#include "diagram/DiagramHints.h"
#include "diagram/DiagramPrintBand.h"
#include "measurement/MeasurementListHost.h"
#include "measurement/Meres.h"

std::int32_t DiagramPrinting = 0;

namespace {

constexpr const char* DiagramTemplate = "ID_Diagram";
constexpr const char* PrintDialogTitle = "Diagram nyomtatása";
constexpr const char* PrintDocumentTitle = "KDV-520 diagram";
constexpr const char* CaptionFont = "10.Times new roman";

}  // namespace

void ShowDiagram()
{
    DiagramPrinting = 0;
    MeasurementListHost* host = MeasurementListHost::Current();
    const MeasurementSelection selection = host ? host->Selection() : MeasurementSelection{};
    Meres* measurement = selection.measurement;
    if (!measurement || !measurement->header) {
        ShowMessage(1, "Nincs kiválasztott mérés. Nem tudok diagramot rajzolni.");
        return;
    }
    // A kind node names its kind; a measurement's own node the header's field,
    // which in qualification mode is a mask and names no block.
    const MeasurementKind kind = selection.kindNode ? selection.kind : measurement->header->kinds;
    FrequencyBlock* block = measurement->KindFrequencyBlock(kind);
    if (!block) {
        ShowMessage(1, "A kiválasztott méréshez nem tartozik diagram.");
        return;
    }

    // Only diagrams are ever stored in a block.
    auto* diagram = static_cast<Diagram*>(block->diagram);
    if (!diagram) {
        diagram = new Diagram(measurement, block, kind);
        block->diagram = diagram;
        DiagramList.Add(diagram);
    }
    if (diagram->WindowExists()) {
        diagram->ShowNormal();
        diagram->Activate();
    } else if (!diagram->Create(DiagramTemplate, MainWindowForm())) {
        ShowMessage(0, "Nem sikerült felrajzolni a diagramot.");
        return;
    }

    diagram->caption = selection.kindNode ? WString::Format("%s - %s diagramja", selection.parentText.c_str(),
                                                            selection.nodeText.c_str())
                                          : WString::Format("%s diagramja", selection.nodeText.c_str());
    diagram->SetCaption(diagram->caption);
}

Diagram::Diagram(Meres* measurement, FrequencyBlock* block, MeasurementKind kind)
    : measurement(measurement), block(block), kind(kind)
{
}

Diagram::~Diagram()
{
    // While this part of the object is still here: the destroy handler
    // unbinds this object's handlers.
    if (WForm::WindowExists()) DestroyWindow();
}

void Diagram::ConnectDiagramEvents(bool connect)
{
    if (!connect) {
        bindings_.DisconnectAll();
        return;
    }
    const auto hint = [this](const WString& text) {
        return [this, &text](WEventData&) {
            SetStatusHint(text, shownHint, hintDisplay);
            return false;
        };
    };
    static const WString NoHint;
    bindings_.Bind(CloseEvent, MemberHandler(this, &Diagram::CloseDiagram));
    bindings_.Bind(MouseMoveEvent, hint(NoHint));
    bindings_.Bind(pic->MouseMoveEvent, hint(NoHint));
    bindings_.Bind(pic->PaintEvent, MemberHandler(this, &Diagram::PaintDiagram));
    bindings_.Bind(pic->ResizeEvent, MemberHandler(this, &Diagram::ResizeDiagram));
    bindings_.Bind(pictbttn_arrange->ClickEvent, MemberHandler(this, &Diagram::ArrangeDiagrams));
    bindings_.Bind(pictbttn_arrange->MouseMoveEvent, hint(DiagramArrangeHint));
    bindings_.Bind(pictbttn_print->ClickEvent, MemberHandler(this, &Diagram::PrintDiagram));
    bindings_.Bind(pictbttn_print->MouseMoveEvent, hint(DiagramPrintHint));
    bindings_.Bind(pictbttn_help->ClickEvent, [this](WEventData&) {
        ShowHelpTopic(this, HelpTopic);
        return false;
    });
    bindings_.Bind(pictbttn_help->MouseMoveEvent, hint(DiagramHelpHint));
}

bool Diagram::InitDiagramForm(WEventData&)
{
    if (rememberedRect.width != 0 && rememberedRect.height != 0) {
        const WRect rect{rememberedRect.x, rememberedRect.y, rememberedRect.x + rememberedRect.width,
                         rememberedRect.y + rememberedRect.height};
        // A rectangle left on a screen that is gone keeps its size and comes
        // back over the main window.
        if (IsOnAnyScreen(rect)) {
            SetOuterRect(rect);
        } else {
            SetOuterRect(WRect{0, 0, rememberedRect.width, rememberedRect.height});
            Centre();
        }
    }
    SetMinimumTrackingSize(MinimumTrackingSize, MinimumTrackingSize);
    hintDisplay = StatusBar();
    FillDiagramHints();
    // A screen reader names each tool button by its hint.
    pictbttn_print->SetAccessibleName(DiagramPrintHint);
    pictbttn_arrange->SetAccessibleName(DiagramArrangeHint);
    pictbttn_help->SetAccessibleName(DiagramHelpHint);
    return false;
}

bool Diagram::PaintDiagram(WEventData& data)
{
    if (!data.canvas || !pic) return true;
    WCanvas& screen = *data.canvas;
    const WRect outer = pic->WindowRect();
    drawingArea = WRect{0, 0, outer.Width(), outer.Height()};

    WMemoryCanvas memory(screen);
    backBuffer.reset();
    // The plot's first step fills the whole drawing area, which is the buffer.
    backBuffer = std::make_unique<WBitmap>(screen, drawingArea.Width(), drawingArea.Height(),
                                           WBitmapStart::FilledByDrawer);
    memory.SelectBitmap(backBuffer.get());
    canvas = &memory;
    Plot(IsInverted());
    // One block copy: the surface never shows a diagram drawn in part.
    screen.CopyFrom(memory, drawingArea);
    memory.SelectBitmap(nullptr);
    canvas = nullptr;
    return true;
}

bool Diagram::ResizeDiagram(WEventData&)
{
    backBuffer.reset();
    if (pic) pic->Invalidate();
    return false;
}

bool Diagram::ArrangeDiagrams(WEventData&)
{
    const WRect mine = OuterRect();
    for (MeasurementView* view : DiagramList) {
        auto* other = static_cast<Diagram*>(view);
        if (other == this || !other->WindowExists()) continue;
        const WRect theirs = other->OuterRect();
        other->SetOuterRect(
            WRect{theirs.left, theirs.top, theirs.left + mine.Width(), theirs.top + mine.Height()});
    }
    return true;
}

bool Diagram::CloseDiagram(WEventData&)
{
    const WRect outer = OuterRect();
    rememberedRect = {outer.left, outer.top, outer.Width(), outer.Height()};
    if (WForm* main = MainWindowForm()) {
        main->ShowNormal();
        main->Activate();
    }
    backBuffer.reset();
    return false;
}

bool Diagram::PrintDiagram(WEventData&)
{
    const WRect screenArea = drawingArea;
    const std::int16_t screenMargin = margin;
    if (!printDialog || !printDialog->Run(this, PrintDialogTitle)) {
        DiagramPrinting = 0;
        return false;
    }
    DiagramPrinting = 1;
    std::unique_ptr<WPrinterCanvas> printer = printDialog->TakeCanvas();
    bool printed = false;
    if (printer && printer->StartDocument(PrintDocumentTitle) && printer->StartPage()) {
        const DiagramPrintLayout layout = DiagramPrintBand(printer->Width(), printer->Height());
        drawingArea = layout.area;
        margin = layout.margin;
        canvas = printer.get();
        const WRect captionBox =
            DrawDiagramText(caption, WPoint{drawingArea.left, drawingArea.top}, 0, CaptionFont, false);
        drawingArea.top += captionBox.Height();
        Plot(IsInverted());
        printed = printer->EndDocument();
        canvas = nullptr;
    }
    // Releasing the canvas ends a document still open.
    printer.reset();
    // The screen's state comes back before the box, so a repaint behind it
    // draws the screen diagram.
    drawingArea = screenArea;
    margin = screenMargin;
    DiagramPrinting = 0;
    if (printed) ShowMessage(1, "A diagram nyomtatása elkezdődött.");
    else ShowMessage(0, "Nem sikerült kinyomtatni a diagramot.");
    return false;
}
