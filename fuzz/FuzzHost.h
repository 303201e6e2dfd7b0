// The list the fuzzed reader appends to; the measurements go with it. While
// it exists every message box and question answers at once (no toolkit runs):
// the helpers still format their texts, so every format and argument is
// exercised.
#pragma once

#include "measurement/MeasurementListHost.h"
#include "measurement/Meres.h"
#include "platform/WTestResponder.h"

class FuzzHost : public MeasurementListHost, private WTestResponder {
public:
    FuzzHost() { previous_ = WTestResponder::Install(this); }
    ~FuzzHost() override
    {
        WTestResponder::Install(previous_);
        for (Meres* m : measurements) m->CloseMeasurementDiagrams();
        measurements.DeleteAll();
    }
    bool AddMeasurementToTree(Meres* measurement, bool) override
    {
        selected_ = measurement;
        return true;
    }
    Meres* SelectedMeasurement() override { return selected_; }

private:
    // Questions are answered Cancel.
    WDialogAnswer Answer(const WShownDialog&) override { return {}; }

    Meres* selected_ = nullptr;
    WTestResponder* previous_ = nullptr;
};

inline volatile std::size_t FuzzSink = 0;

// Asks every query a report or the tree asks, so a decoded measurement that
// breaks one of them shows up here.
inline void AskEveryQuery(const Meres& m)
{
    std::size_t sink = 0;
    sink += m.MeasurementNameText().Length() + m.MeasurementDateText().Length();
    sink += m.AllKindsPassed();
    for (MeasurementKind kind = 0; kind <= 16; ++kind) {
        sink += m.IsFrequencyKind(kind) + m.HasNoiseBandwidth(kind) + m.UsesTerminatingResistance(kind) +
                m.IsInvertedPlotKind(kind) + m.KindPassed(kind) + static_cast<std::size_t>(m.KindLimit(kind));
        if (const FrequencyBlock* block = m.KindFrequencyBlock(kind)) {
            if (block->points.size() != static_cast<std::size_t>(block->count)) __builtin_trap();
            for (const double point : block->points) sink += point > 0;
        }
    }
    FuzzSink = sink;
}
