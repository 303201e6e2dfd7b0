// Stand-ins for what the measurement code reaches outside itself: the serial
// link with its wait dialog, the main window's list and tree, and the report
// and diagram objects.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

#include "measurement/MeasurementLink.h"
#include "measurement/MeasurementListHost.h"
#include "measurement/MeasurementView.h"
#include "measurement/Meres.h"
#include "platform/tests/support/TextPrinting.h"
#include "support/TransferBuilder.h"

// A new measurement decoded from a transfer as received; null (and nothing
// left behind) when the transfer does not decode.
inline Meres* NewDecodedMeasurement(const Bytes& transfer)
{
    auto* m = new Meres;
    m->raw = transfer;
    m->rawCount = static_cast<int>(transfer.size());
    if (m->DecodeTransfer()) return m;
    delete m;
    return nullptr;
}

// Delivers one prepared transfer when the measurement reads.
class ScriptedLink : public MeasurementLink {
public:
    Bytes waiting;         // what the instrument has sent
    int readResult = 0;    // used instead of the bytes when below 0
    WString lastError;
    std::vector<const char*> calls;  // "flush", "wait", "read" in order

    void FlushInput() override { calls.push_back("flush"); }
    void WaitForTransfer() override { calls.push_back("wait"); }
    int Read(std::uint8_t* buffer, int maxBytes) override
    {
        calls.push_back("read");
        if (readResult < 0) return readResult;
        const int n = std::min(static_cast<int>(waiting.size()), maxBytes);
        if (n > 0) std::memcpy(buffer, waiting.data(), static_cast<std::size_t>(n));
        waiting.erase(waiting.begin(), waiting.begin() + n);
        return n;
    }
    WString LastError() const override { return lastError; }
};

// The main window's part: owns the measurements, records the tree calls.
class TestMeasurementHost : public MeasurementListHost {
public:
    ~TestMeasurementHost() override { measurements.DeleteAll(); }
    Meres* selected = nullptr;
    std::vector<Meres*> addedToTree;
    bool AddMeasurementToTree(Meres* measurement, bool keepSelection) override
    {
        addedToTree.push_back(measurement);
        if (!keepSelection) selected = measurement;
        return true;
    }
    Meres* SelectedMeasurement() override { return selected; }
    // The selected node beyond its measurement: a kind node, the node texts.
    MeasurementSelection node;
    MeasurementSelection Selection() override
    {
        MeasurementSelection selection = node;
        selection.measurement = selected;
        return selection;
    }
};

// A report or diagram object that logs what was asked of it.
class FakeView : public MeasurementView {
public:
    explicit FakeView(std::vector<std::string>& log, std::string name, bool open)
        : log_(log), name_(std::move(name)), open_(open) {}
    ~FakeView() override { log_.push_back(name_ + " deleted"); }
    bool WindowExists() const override { return open_; }
    void CloseWindow() override
    {
        log_.push_back(name_ + " closed");
        open_ = false;
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
    bool open_;
};
