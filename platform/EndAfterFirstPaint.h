// Ends the process right after the first paint of the widget it watches:
// the start-up benchmark's probes stop the clock there. Header only, so the
// bare Qt probe uses it without our library.
#pragma once

#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

class EndAfterFirstPaint : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(QCoreApplication::instance(), [] { _exit(0); }, Qt::QueuedConnection);
        return false;
    }
};
