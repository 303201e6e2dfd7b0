// What the measurement code needs of the window that lists the measurements
// (the main window): the list that owns them, the mark a new measurement
// starts with, the serial link, the tree and its selection.
#pragma once

#include <vector>

#include "measurement/MeasurementKind.h"
#include "platform/WString.h"
#include "platform/WVector.h"

class Meres;
class MeasurementLink;

// The tree's selection as the windows opened for it see it.
struct MeasurementSelection {
    Meres* measurement = nullptr;  // of the selected node; null when none is selected
    bool kindNode = false;         // one of a qualification measurement's kind nodes
    MeasurementKind kind = 0;      // a kind node's kind
    WString nodeText;              // the selected node's text
    WString parentText;            // a kind node's parent's text
};

class MeasurementListHost {
public:
    // The host made last is the current one; destroying it makes the one
    // before it current again.
    MeasurementListHost();
    virtual ~MeasurementListHost();
    MeasurementListHost(const MeasurementListHost&) = delete;
    MeasurementListHost& operator=(const MeasurementListHost&) = delete;

    static MeasurementListHost* Current();

    // Every measurement, in arrival order; the host deletes them.
    WVector<Meres> measurements{10};
    // The unsaved mark a new measurement starts with: true while receiving
    // from the instrument, false while reading a result file.
    bool receiving = false;
    // The title of the result file being written.
    WString saveFileName;
    MeasurementLink* link = nullptr;

    // Closes, deletes and unlists every measurement's diagrams.
    void CloseAllMeasurementDiagrams();
    // Deletes every measurement with its report object; the list is empty.
    void DeleteAllMeasurements();

    // Adds the measurement's node (and its kinds' nodes); selects it unless keepSelection.
    virtual bool AddMeasurementToTree(Meres* measurement, bool keepSelection) = 0;
    // Adds the nodes of measurements just listed, in list order, and selects
    // the last one's node: the end state of adding each in turn. A tree that
    // can take them in one go overrides this; here they go one by one.
    virtual void AddMeasurementsToTree(const std::vector<Meres*>& added);
    // The measurement of the selected node, or null.
    virtual Meres* SelectedMeasurement() = 0;
    // The selected node; a host without a tree gives only its measurement.
    virtual MeasurementSelection Selection();
    // The text of the selected node's measurement node (the node itself, or
    // its parent when a kind node is selected); empty when none is selected.
    WString SelectedRootNodeText();

private:
    MeasurementListHost* previous_ = nullptr;
};

// False at the first measurement of the current host's list that is unsaved;
// true otherwise, also for an empty list or without a host.
bool AllMeasurementsSaved();
