/*
 * Keeps a stack of hosts through a file-level pointer: each new host remembers the current one and
 * becomes current, and destroying it restores the one it remembered. The remaining methods pass
 * selection and list work on to the host's measurements and its virtual tree methods.
 */
#include "measurement/MeasurementListHost.h"

#include "measurement/Meres.h"

namespace {
MeasurementListHost* current = nullptr;
}

MeasurementListHost::MeasurementListHost() : previous_(current)
{
    current = this;
}

MeasurementListHost::~MeasurementListHost()
{
    // Only the current host restores its predecessor; destroying an older host out of order leaves
    // current as it is.
    if (current == this) current = previous_;
}

MeasurementListHost* MeasurementListHost::Current()
{
    return current;
}

MeasurementSelection MeasurementListHost::Selection()
{
    MeasurementSelection selection;
    selection.measurement = SelectedMeasurement();
    return selection;
}

WString MeasurementListHost::SelectedRootNodeText()
{
    const MeasurementSelection selection = Selection();
    if (!selection.measurement) return WString();
    return selection.kindNode ? selection.parentText : selection.nodeText;
}

void MeasurementListHost::CloseAllMeasurementDiagrams()
{
    for (Meres* measurement : measurements) measurement->CloseMeasurementDiagrams();
}

void MeasurementListHost::AddMeasurementsToTree(const std::vector<Meres*>& added)
{
    // keepSelection is true for all but the last measurement, so only the last added node ends up
    // selected.
    for (std::size_t i = 0; i < added.size(); ++i) AddMeasurementToTree(added[i], i + 1 < added.size());
}

void MeasurementListHost::DeleteAllMeasurements()
{
    measurements.DeleteAll();
}

bool AllMeasurementsSaved()
{
    const MeasurementListHost* host = MeasurementListHost::Current();
    if (!host) return true;
    for (const Meres* measurement : host->measurements)
        if (measurement->unsaved) return false;
    return true;
}
