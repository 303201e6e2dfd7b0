// Ends the process right after the first paint of the widget it watches:
// the start-up benchmark's probes stop the clock there.
#pragma once

#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

class EndAfterFirstPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(QCoreApplication::instance(), [] { _exit(0); }, Qt::QueuedConnection);
        return false;
    }
};
