// What a measurement knows of the objects that show it in a window of their
// own, its report and its diagrams: it can ask an open window to close and
// hand the object to deferred deletion. The windows themselves live in the
// report and diagram folders.
#pragma once

#include "platform/WObject.h"
#include "platform/WVector.h"

class Meres;

class MeasurementView : public WObject {
public:
    virtual bool WindowExists() const = 0;
    virtual void CloseWindow() = 0;
};

// Asks view's window to close when it is open, then hands view to the
// application's deferred-deletion queue and flushes it at once. Null is
// ignored.
void DisposeMeasurementView(MeasurementView* view);

// Makes the report object of a new measurement; set once at start-up by the
// report module. Without one a measurement has no report object.
using RecordMaker = MeasurementView* (*)(Meres& measurement);
void SetRecordMaker(RecordMaker maker);
RecordMaker CurrentRecordMaker();

// Every diagram object made, open or closed; the diagram module appends to
// it, a deleted measurement's diagrams are removed from it.
extern WVector<MeasurementView>& DiagramList;
