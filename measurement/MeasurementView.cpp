#include "measurement/MeasurementView.h"

#include "platform/WExeApplication.h"

namespace {
RecordMaker recordMaker = nullptr;
}

void SetRecordMaker(RecordMaker maker)
{
    recordMaker = maker;
}

RecordMaker CurrentRecordMaker()
{
    return recordMaker;
}

void DisposeMeasurementView(MeasurementView* view)
{
    if (!view) return;
    if (view->WindowExists()) view->CloseWindow();
    WExeApplication* application = WExeApplication::Current();
    if (!application) {
        // Outside the application's run (tests, tools) nothing can be queued.
        delete view;
        return;
    }
    application->DeferDelete(view);
    application->FlushDeferredDeletions();
}

// Made before any static object can make a measurement and never destroyed:
// the main window object deletes the last measurements, and with them their
// diagrams, while the program's static objects are being destroyed, in an
// order between units that C++ leaves open.
WVector<MeasurementView>& DiagramList = *new WVector<MeasurementView>;
