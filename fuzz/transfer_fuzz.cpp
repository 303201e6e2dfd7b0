// The transfer decoder on any bytes: as received (count and checksum first)
// and as read back from a result file (decoded straight away).
#include <algorithm>
#include <cstring>

#include "fuzz/FuzzHost.h"
#include "measurement/MeasurementLink.h"

namespace {

class BytesLink : public MeasurementLink {
public:
    BytesLink(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    void FlushInput() override {}
    void WaitForTransfer() override {}
    int Read(std::uint8_t* buffer, int maxBytes) override
    {
        const std::size_t n = std::min(size_, static_cast<std::size_t>(maxBytes));
        if (n) std::memcpy(buffer, data_, n);
        return static_cast<int>(n);
    }
    WString LastError() const override { return {}; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzHost host;
    BytesLink link(data, size);
    host.link = &link;

    Meres received;
    received.ReceiveMeasurement();
    AskEveryQuery(received);

    Meres stored;
    const std::size_t n = std::min(size, static_cast<std::size_t>(MaxTransferBytes));
    stored.raw.assign(data, data + n);
    stored.rawCount = static_cast<int>(n);
    stored.DecodeTransfer();
    AskEveryQuery(stored);
    return 0;
}
