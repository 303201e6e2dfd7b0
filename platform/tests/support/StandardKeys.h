// The key the platform binds to a standard action (redo differs between
// desktops; the paste action has several), pressed into a text box or any
// widget of the toolkit's.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

#include "platform/WControls.h"
#include "platform/WExeApplication.h"

inline void PressStandardKey(QWidget* widget, QKeySequence::StandardKey action, int binding = 0)
{
    const QList<QKeySequence> keys = QKeySequence::keyBindings(action);
    ASSERT_GT(keys.size(), binding);
    const QKeyCombination combination = keys.at(binding)[0];
    widget->setFocus(Qt::OtherFocusReason);
    QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
    QApplication::sendEvent(widget, &press);
    WExeApplication::ProcessEvents();
}

inline void PressStandardKey(WTextBox& box, QKeySequence::StandardKey action, int binding = 0)
{
    PressStandardKey(box.Widget(), action, binding);
}
