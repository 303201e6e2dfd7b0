// Routes a control widget's mouse and key events to the WControl bound to it.
// It is a child of the widget, so it lives exactly as long as the widget; the
// control detaches it when the control goes first.
#pragma once

#include <QObject>

#include "platform/WEvent.h"

class QWidget;
class WControl;

class ControlHook : public QObject {
public:
    ControlHook(WControl* control, QWidget* widget);
    ~ControlHook() override;
    WControl* Control() const { return control_; }
    void Detach() { control_ = nullptr; }
    // Fires one of the control's events with the control as the source;
    // whether a handler took it.
    bool Fire(WEvent WControl::*event, WEventData data = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FireMouse(WEvent WControl::*event, QPoint position);
    bool FirePaint();
    WControl* control_;
    QWidget* widget_;
    QWidget* viewport_ = nullptr;  // item views and editors: where the mouse events go
};
