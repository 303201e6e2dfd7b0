// The diagram of one frequency block of a measurement: a modeless, resizable
// window drawn through a back buffer, arranged to one size with the other open
// diagrams and printed on one page. The object is made by the first diagram
// command for its block and lives in DiagramList until its measurement is
// deleted; closing its window keeps it and the window's rectangle.
#pragma once

#include <cstdint>
#include <memory>

#include "diagram/DiagramBase.h"
#include "measurement/MeasurementKind.h"
#include "measurement/MeasurementView.h"
#include "platform/WBitmap.h"
#include "platform/WString.h"

class Meres;
struct FrequencyBlock;

// 1 while a diagram is being printed: every text is drawn in the printer's size.
extern std::int32_t DiagramPrinting;

// Opens or raises the diagram of the main window's tree selection.
void ShowDiagram();

class Diagram : public __Diagram_Base, public MeasurementView {
public:
    static constexpr std::int16_t ScreenMargin = 40;
    static constexpr int MinimumTrackingSize = 350;
    static constexpr int HelpTopic = 6;

    Diagram(Meres* measurement, FrequencyBlock* block, MeasurementKind kind);
    ~Diagram() override;

    // What the measurement asks of its diagrams.
    bool WindowExists() const override { return WForm::WindowExists(); }
    void CloseWindow() override { Close(); }

    // The handlers.
    bool PaintDiagram(WEventData& data);
    bool ResizeDiagram(WEventData& data);
    bool ArrangeDiagrams(WEventData& data);
    bool CloseDiagram(WEventData& data);
    bool PrintDiagram(WEventData& data);

    // The drawing on the target canvas inside the drawing area; true.
    bool PlotDiagram();
    bool PlotDiagramInverted();
    void ComputeDiagramScales();
    void DrawDiagramGrid();
    void DrawDiagramLabels();
    // Draws text at point, moved by flags (1 centred on x, 2 centred on y,
    // 4 right edge on x), and returns its box.
    WRect DrawDiagramText(const WString& text, WPoint point, std::uint8_t flags, const WString& fontDescription,
                          bool bold);

    WStatusBar* hintDisplay = nullptr;  // not owned
    WString shownHint;
    Meres* const measurement;       // not owned
    FrequencyBlock* const block;    // not owned; the measurement's
    const MeasurementKind kind;
    WString caption;
    std::unique_ptr<WBitmap> backBuffer;
    WRect drawingArea;
    struct { int x = 0, y = 0, width = 0, height = 0; } plotArea;
    // The outer window rectangle when last closed; all 0 before.
    struct { int x = 0, y = 0, width = 0, height = 0; } rememberedRect;
    WPoint origin;     // O: where the axes meet
    WPoint farCorner;  // E: the axes end at (E.x, O.y) and (O.x, E.y)
    std::int16_t margin = ScreenMargin;
    double yMax = 0, yMin = 0, xEnd = 0, xStart = 0;
    int yStep = 0, yDivisions = 0;
    double ySpacing = 0;
    int xStep = 0, xDivisions = 0;
    double xSpacing = 0;
    double xScale = 0, yScale = 0;
    WCanvas* canvas = nullptr;  // the target canvas, not owned

protected:
    bool InitDiagramForm(WEventData& data) override;
    void ConnectDiagramEvents(bool connect) override;

private:
    bool Plot(bool inverted);
    bool IsInverted() const;
    // The plot width and height: the drawing area less three margins.
    int PlotWidth() const { return farCorner.x - origin.x - margin; }
    int PlotHeight() const { return origin.y - farCorner.y - margin; }
    WEventBindings bindings_;
};
