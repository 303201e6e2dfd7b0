/*
 * Installs an EndAfterFirstPaint filter on the form's window; a null or windowless form gets
 * nothing.
 */
#include "platform/WFirstPaintEnd.h"

#include <QWidget>

#include "platform/EndAfterFirstPaint.h"
#include "platform/WForm.h"

void EndProcessAfterFirstPaint(WForm* form)
{
    QWidget* widget = form ? form->Widget() : nullptr;
    if (widget) widget->installEventFilter(new EndAfterFirstPaint(widget));  // lives with the window
}
