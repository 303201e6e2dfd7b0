// The result-file reader on any bytes: every record it lists must be whole,
// and nothing it reads may be allocated from an unchecked length.
#include "fuzz/FuzzHost.h"
#include "measurement/ResultFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzHost host;
    ReadResultBytes(data, size, WFilePath("fuzz.maf"));
    for (const Meres* m : host.measurements) {
        if (m->raw.size() < static_cast<std::size_t>(MinTransferBytes) ||
            m->raw.size() > static_cast<std::size_t>(MaxTransferBytes) || m->rawCount != static_cast<int>(m->raw.size()))
            __builtin_trap();
        if (m->fileTitle != "fuzz" || m->unsaved) __builtin_trap();
        AskEveryQuery(*m);
    }
    return 0;
}
