#include "platform/WCanvas.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <cmath>

#include "platform/WBitmap.h"
#include "platform/WQtText.h"

namespace {

QColor ToQColor(const WColor& color)
{
    return QColor(color.red, color.green, color.blue);
}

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

}  // namespace

WCanvas::~WCanvas() = default;

QFont WCanvas::ToolkitFont() const
{
    return font_.ToQFont();
}

QPainter* WCanvas::PainterWithPen()
{
    QPainter* painter = Painter();
    if (!painter) return nullptr;
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPen pen(ToQColor(pen_.color));
    pen.setWidth(pen_.width);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(QBrush(ToQColor(brush_.color)));
    return painter;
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
    const int flags = lines ? 0 : Qt::TextSingleLine;
    QPainter* painter = Painter();
    if (!painter) return;
    painter->setFont(ToolkitFont());
    painter->setPen(QPen(Qt::black));
    // Without the mnemonic flag the toolkit draws '&' as it is.
    painter->drawText(QRect(rect.left, rect.top, rect.Width(), rect.Height()),
                      flags | Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, WithoutCarriageReturns(text));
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
    QPainter* painter = Painter();
    if (!painter || rect.Width() <= 0 || rect.Height() <= 0) return;
    painter->fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), ToQColor(brush.color));
}

void WCanvas::MoveTo(WPoint point)
{
    position_ = point;
}

void WCanvas::LineTo(WPoint point)
{
    if (QPainter* painter = PainterWithPen())
        painter->drawLine(QPoint(position_.x, position_.y), QPoint(point.x, point.y));
    position_ = point;
}

void WCanvas::Polyline(const std::vector<WPoint>& points)
{
    if (points.empty()) return;
    if (QPainter* painter = PainterWithPen()) painter->drawPolyline(ToQPolygon(points));
    position_ = points.back();
}

void WCanvas::Polygon(const std::vector<WPoint>& points)
{
    if (points.empty()) return;
    if (QPainter* painter = PainterWithPen()) painter->drawPolygon(ToQPolygon(points));
}

void WCanvas::CopyFrom(WMemoryCanvas& source, const WRect& area)
{
    QPainter* painter = Painter();
    const QImage* pixels = static_cast<WCanvas&>(source).Pixels();
    if (!painter || !pixels || area.Width() <= 0 || area.Height() <= 0) return;
    source.Flush();
    const double ratio = pixels->devicePixelRatio();
    painter->drawImage(QRectF(area.left, area.top, area.Width(), area.Height()), *pixels,
                       QRectF(area.left * ratio, area.top * ratio, area.Width() * ratio, area.Height() * ratio));
}
