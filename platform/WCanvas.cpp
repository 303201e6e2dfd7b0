#include "platform/WCanvas.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <cmath>
#include <utility>

#include "platform/WBitmap.h"
#include "platform/WQtText.h"

namespace {

QPolygon ToQPolygon(const std::vector<WPoint>& points)
{
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const WPoint& point : points) polygon.append(QPoint(point.x, point.y));
    return polygon;
}

QString WithoutCarriageReturns(const WString& text)
{
    QString result = ToQString(text);
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}

// A pen and brush as the toolkit's, for lines and outlines: never
// antialiased, square ends, mitred joins.
struct LineTools {
    QPen pen;
    QBrush brush;
    void ApplyTo(QPainter& painter) const
    {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(pen);
        painter.setBrush(brush);
    }
};

LineTools LineToolsOf(const QColor& penColor, int penWidth, const QColor& brushColor)
{
    QPen line(penColor);
    line.setWidth(penWidth);
    line.setCapStyle(Qt::SquareCap);
    line.setJoinStyle(Qt::MiterJoin);
    return LineTools{line, QBrush(brushColor)};
}

}  // namespace

WCanvas::~WCanvas() = default;

QFont WCanvas::ToolkitFont() const
{
    return font_.ToQFont();
}

QColor WCanvas::ToolkitColor(const WColor& color) const
{
    return QColor(color.red, color.green, color.blue);
}

// Runs step on the painter now (unless the canvas draws it later) and hands
// it to a canvas that keeps the steps of its pages. Each step sets what it
// needs of the painter's state itself, so that it draws the same wherever it
// runs again.
template <typename Step>
void WCanvas::Draw(Step&& step)
{
    QPainter* painter = Painter();
    if (!painter) return;
    if (!DefersSteps()) step(*painter);
    if (KeepsSteps()) KeepStep(PaintStep(std::forward<Step>(step)));
}

void WCanvas::DrawLines(PaintStep shape)
{
    const LineTools tools = LineToolsOf(ToolkitColor(pen_.color), pen_.width, ToolkitColor(brush_.color));
    Draw([tools, shape = std::move(shape)](QPainter& painter) {
        tools.ApplyTo(painter);
        shape(painter);
    });
}

WSize WCanvas::TextExtent(const WString& text)
{
    const QFont font = ToolkitFont();
    QPaintDevice* device = MeasuringDevice();
    const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    return WSize{static_cast<int>(std::ceil(metrics.horizontalAdvance(ToQString(text)))),
                 static_cast<int>(std::ceil(metrics.height()))};
}

void WCanvas::PaintText(const WRect& rect, const WString& text, bool lines)
{
    // Without the mnemonic flag the toolkit draws '&' as it is.
    const int flags = (lines ? 0 : Qt::TextSingleLine) | Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;
    const QFont font = ToolkitFont();
    const QRect box(rect.left, rect.top, rect.Width(), rect.Height());
    const QString shown = WithoutCarriageReturns(text);
    Draw([font, box, flags, shown](QPainter& painter) {
        painter.setFont(font);
        painter.setPen(QPen(Qt::black));
        painter.drawText(box, flags, shown);
    });
}

void WCanvas::DrawText(const WRect& rect, const WString& text)
{
    PaintText(rect, text, false);
}

void WCanvas::DrawTextLines(const WRect& rect, const WString& text)
{
    PaintText(rect, text, true);
}

void WCanvas::FillRect(const WRect& rect)
{
    FillRect(rect, brush_);
}

void WCanvas::FillRect(const WRect& rect, const WBrush& brush)
{
    // An empty rectangle fills nothing, but it is drawing all the same: on
    // paper after a page's end it starts the next page.
    const QRect area(rect.left, rect.top, rect.Width(), rect.Height());
    const QColor color = ToolkitColor(brush.color);
    Draw([area, color](QPainter& painter) {
        if (area.width() > 0 && area.height() > 0) painter.fillRect(area, color);
    });
}

void WCanvas::MoveTo(WPoint point)
{
    position_ = point;
}

void WCanvas::LineTo(WPoint point)
{
    const QLine line(QPoint(position_.x, position_.y), QPoint(point.x, point.y));
    DrawLines([line](QPainter& painter) { painter.drawLine(line); });
    position_ = point;
}

void WCanvas::Polyline(const std::vector<WPoint>& points)
{
    if (points.empty()) return;
    DrawLines([polygon = ToQPolygon(points)](QPainter& painter) { painter.drawPolyline(polygon); });
    position_ = points.back();
}

void WCanvas::Polygon(const std::vector<WPoint>& points)
{
    if (points.empty()) return;
    DrawLines([polygon = ToQPolygon(points)](QPainter& painter) { painter.drawPolygon(polygon); });
}

void WCanvas::CopyFrom(WMemoryCanvas& source, const WRect& area)
{
    const QImage* pixels = static_cast<WCanvas&>(source).Pixels();
    if (!pixels || area.Width() <= 0 || area.Height() <= 0) return;
    source.Flush();
    const double ratio = pixels->devicePixelRatio();
    const QRectF target(area.left, area.top, area.Width(), area.Height());
    const QRectF from(area.left * ratio, area.top * ratio, area.Width() * ratio, area.Height() * ratio);
    // The image as it is now: a kept step keeps these pixels, not later ones.
    Draw([image = *pixels, target, from](QPainter& painter) { painter.drawImage(target, image, from); });
}
