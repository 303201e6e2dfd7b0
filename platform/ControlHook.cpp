/*
 * Binds a toolkit widget to its WControl by filtering the widget's events (and, for scroll areas,
 * its viewport's) and firing the matching control event. Each event is fired inside an
 * EventDispatchScope with the control as source. Mouse events carry client coordinates and, for a
 * tree view, the node under the pointer. A paint taken by a handler and a right press on an item
 * view are the only events the hook swallows. The destructor clears the control's pointers to
 * widget and hook, so a control that outlives its widget sees it gone.
 */
#include "platform/ControlHook.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "platform/EventDispatch.h"
#include "platform/VirtualKeys.h"
#include "platform/WControls.h"
#include "platform/WindowCanvas.h"

ControlHook::ControlHook(WControl* control, QWidget* widget) : QObject(widget), control_(control), widget_(widget)
{
    // Mouse tracking delivers moves with no button held, so MouseMoveEvent fires on hover as well.
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        viewport_ = area->viewport();
        viewport_->setMouseTracking(true);
        viewport_->installEventFilter(this);
    }
}

ControlHook::~ControlHook()
{
    if (control_) {
        control_->widget_ = nullptr;
        control_->hook_ = nullptr;
    }
}

bool ControlHook::Fire(WEvent WControl::*event, WEventData data)
{
    if (!control_) return false;
    // The scope marks that handlers are running, so a window they destroy hands its widgets to
    // deferred deletion.
    EventDispatchScope scope;
    data.source = control_;
    return (control_->*event).Fire(data);
}

// A control with paint handlers is painted by them: when one takes the event
// the widget's own painting is skipped.
bool ControlHook::FirePaint()
{
    // Without paint handlers no painter is opened on the widget, and the widget's own painting
    // goes ahead.
    if (!control_->PaintEvent.HasHandlers()) return false;
    QPainter painter(widget_);
    WindowCanvas canvas(painter, *widget_);
    WEventData data;
    data.canvas = &canvas;
    return Fire(&WControl::PaintEvent, data);
}

void ControlHook::FireMouse(WEvent WControl::*event, QPoint position)
{
    WEventData data;
    data.x = position.x();
    data.y = position.y();
    // A tree view also reports the node under the point, found from the same client coordinates.
    if (auto* tree = dynamic_cast<WTreeView*>(control_)) data.node = tree->NodeAt(data.x, data.y);
    Fire(event, data);
}

bool ControlHook::eventFilter(QObject* watched, QEvent* event)
{
    // After Detach the hook lets every event through untouched.
    if (!control_) return false;
    // Mouse events of scroll areas arrive at their viewport: its coordinates
    // are the control's client coordinates.
    const bool mouseTarget = viewport_ ? watched == viewport_ : watched == widget_;
    switch (event->type()) {
    case QEvent::MouseMove:
        if (mouseTarget) FireMouse(&WControl::MouseMoveEvent, static_cast<QMouseEvent*>(event)->position().toPoint());
        break;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouseTarget && mouse->button() == Qt::RightButton) {
            FireMouse(&WControl::RightButtonDownEvent, mouse->position().toPoint());
            // A right click selects nothing by itself in the native item
            // views: the program's handler decides.
            if (qobject_cast<QAbstractItemView*>(widget_)) return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        // Buttons click through their own signal (keyboard included); item
        // views and statics through the mouse.
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool clickable = qobject_cast<QAbstractItemView*>(widget_) || qobject_cast<QLabel*>(widget_);
        // The release must fall inside the watched widget, so a press dragged off and released
        // outside is no click.
        if (mouseTarget && clickable && mouse->button() == Qt::LeftButton &&
            static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint()))
            FireMouse(&WControl::ClickEvent, mouse->position().toPoint());
        break;
    }
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouseTarget && mouse->button() == Qt::LeftButton)
            FireMouse(&WControl::DoubleClickEvent, mouse->position().toPoint());
        break;
    }
    case QEvent::KeyPress:
        if (watched == widget_) {
            WEventData data;
            data.keyCode = VirtualKeyOf(static_cast<QKeyEvent*>(event)->key());
            Fire(&WControl::KeyDownEvent, data);
        }
        break;
    case QEvent::Paint:
        if (watched == widget_) return FirePaint();
        break;
    case QEvent::Resize:
        if (watched == widget_) Fire(&WControl::ResizeEvent);
        break;
    default:
        break;
    }
    return false;
}
