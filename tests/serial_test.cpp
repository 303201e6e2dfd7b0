// The serial link against a simulated instrument: opening from the settings
// file, reading the queue, flushing, writing and its boxes, hang-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "common/ProgramPaths.h"
#include "link/Serial.h"
#include "support/DialogScript.h"
#include "support/InstrumentSimulator.h"
#include "support/LogLineCapture.h"
#include "support/SavedSettingsFile.h"

namespace {

// The link on a closed port, with no settings file.
class SerialTest : public ::testing::Test {
protected:
    // The main window fills the program folder in the program; here the link
    // stands alone.
    static void SetUpTestSuite() { ProgramFolder = WFilePath::ProgramFolder(); }
    // Closing here returns every test's link to a closed port, whatever the test left open. The
    // result is ignored because many tests have already closed the port or never opened it.
    void TearDown() override { serial_.Close(); }

    // The link reads this file only inside Open. So a test writes it before opening, as
    // OpeningAnOpenPortReadsNoSettings relies on.
    static void WriteSettings(const std::string& content) { SavedSettingsFile::Write(content); }
    // For "COM2" this writes "[port]\r\ncomport=COM2\r\n", a one-key file with Windows line
    // endings.
    static void SetPort(const std::string& value) { WriteSettings("[port]\r\ncomport=" + value + "\r\n"); }

    // Bytes the simulator sends reach the queue later and from elsewhere, so this polls. It uses
    // >= so bytes beyond the count still end the wait. It returns false after the timeout, which
    // callers assert on.
    bool WaitForQueued(std::uint32_t count, std::chrono::milliseconds timeout = 5s)
    {
        return WaitUntil([&] { return serial_.bytesInQueue() >= count; }, timeout);
    }

    SavedSettingsFile settings_;
    Serial serial_;
};

// Open falls back to COM1 when there is no file. LineIsRaw shows the simulator's terminal switched
// by Open and put back by Close. A second Close returns false and leaves the link able to open
// again.
TEST_F(SerialTest, OpensClosesAndReopens)
{
    InstrumentSimulator instrument;
    DialogScript script;  // the link opens and closes without a box
    ASSERT_TRUE(serial_.Open()) << serial_.lastError.Std();
    EXPECT_TRUE(serial_.IsOpen());
    EXPECT_EQ(serial_.portName, "\\\\.\\COM1");  // no settings file
    EXPECT_TRUE(instrument.LineIsRaw());
    EXPECT_TRUE(serial_.Close());
    EXPECT_FALSE(serial_.IsOpen());
    EXPECT_FALSE(instrument.LineIsRaw()) << "the terminal's settings are restored";
    EXPECT_FALSE(serial_.Close()) << "closing a closed port";
    ASSERT_TRUE(serial_.Open());
    EXPECT_TRUE(instrument.LineIsRaw());
}

// The refused Open must not read the file: portName stays COM1 although the file now names COM2,
// and the first port stays open.
TEST_F(SerialTest, OpeningAnOpenPortReadsNoSettings)
{
    InstrumentSimulator instrument;
    ASSERT_TRUE(serial_.Open());
    SetPort("COM2");
    EXPECT_FALSE(serial_.Open());
    EXPECT_EQ(serial_.lastError, "A port már nyitva van.");
    EXPECT_EQ(serial_.portName, "\\\\.\\COM1");
    EXPECT_TRUE(serial_.IsOpen());
}

// Section and key match in any case, and spaces around "=" are allowed, but the value keeps its
// case: "com2" becomes "\\\\.\\com2". A comport key under another section is ignored, so COM1 is
// opened.
TEST_F(SerialTest, SettingsFileNamesThePort)
{
    struct Case {
        const char* settings;
        int device;  // the simulated COM port that must be opened
        const char* portName;
    };
    const Case cases[] = {
        {"[port]\r\ncomport=COM1\r\n", 1, "\\\\.\\COM1"},
        {"[port]\ncomport=COM2\n", 2, "\\\\.\\COM2"},
        {"[PORT]\r\nComPort = com2\r\n", 2, "\\\\.\\com2"},
        {"[port]\r\ncomport=COM3\r\n", 3, "\\\\.\\COM3"},
        {"[other]\r\ncomport=COM2\r\n", 1, "\\\\.\\COM1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // All three devices live for one case, so the check below can prove that exactly the named
        // one went raw and the other two stayed untouched.
        InstrumentSimulator com1(1), com2(2), com3(3);
        InstrumentSimulator* devices[] = {&com1, &com2, &com3};
        WriteSettings(c.settings);
        // The name is reset each case, so a case that expects COM1 shows the file's effect and not
        // a name left by the case before.
        serial_.SetPortName("COM1");
        ASSERT_TRUE(serial_.Open()) << serial_.lastError.Std();
        EXPECT_EQ(serial_.portName, c.portName);
        for (int d = 1; d <= 3; ++d) EXPECT_EQ(devices[d - 1]->LineIsRaw(), d == c.device) << "COM" << d;
        EXPECT_TRUE(serial_.Close());
    }
}

// A path, a relative path, a COM name with trailing text, the live device's own path and COM0 are
// each refused with the same text, and neither simulator is touched.
TEST_F(SerialTest, ValueThatIsNoComNameOpensNothing)
{
    InstrumentSimulator instrument;  // COM1, which a careless parser would find in "COM1;x"
    InstrumentSimulator other(9);    // a live device named by its path
    for (const std::string& value : {std::string("/dev/sda"), std::string("../x"), std::string("COM1;x"),
                                     other.DevicePath(), std::string("COM0")}) {
        SCOPED_TRACE(value);
        SetPort(value);
        EXPECT_FALSE(serial_.Open());
        EXPECT_FALSE(serial_.IsOpen());
        EXPECT_EQ(serial_.lastError, "Az eszköz nem áll rendelkezésre (-10).");
        EXPECT_FALSE(instrument.LineIsRaw());
        EXPECT_FALSE(other.LineIsRaw());
    }
}

TEST_F(SerialTest, MissingDeviceLeavesThePortClosedWithATableText)
{
    // KDV520_COM1 points COM1 at a path. A missing path and a plain file must both fail the same
    // way, and reading the file back afterwards shows Open wrote nothing into it.
    const std::string file = ::testing::TempDir() + "kdv520-regular-file";
    std::ofstream(file) << "not a port";
    for (const std::string& path : {std::string("/nonexistent/ttyUSB9"), file}) {
        SCOPED_TRACE(path);
        setenv("KDV520_COM1", path.c_str(), 1);
        EXPECT_FALSE(serial_.Open());
        EXPECT_FALSE(serial_.IsOpen());
        EXPECT_EQ(serial_.lastError, "Az eszköz nem áll rendelkezésre (-10).");
    }
    // Unset before the file check so nothing after this test sees the redirected COM1.
    unsetenv("KDV520_COM1");
    std::stringstream content;
    content << std::ifstream(file).rdbuf();
    EXPECT_EQ(content.str(), "not a port");
    std::remove(file.c_str());
}

// The fixture's link holds the device, so a second Serial on it is refused. The first stays open
// until TearDown.
TEST_F(SerialTest, PortHeldByAnotherLinkIsInUse)
{
    InstrumentSimulator instrument;
    ASSERT_TRUE(serial_.Open());
    Serial second;
    EXPECT_FALSE(second.Open());
    EXPECT_EQ(second.lastError, "Az eszköz már meg van nyitva (-2).");
    EXPECT_FALSE(second.IsOpen());
}

// An empty open queue reads 0, not -1. The transfer is every byte value followed by pattern bytes
// up to 6000. A read limited to 5000 returns exactly 5000 in order and leaves 1000 queued, which
// the next read returns.
TEST_F(SerialTest, ReadTakesAtMostTheMaximumAndLeavesTheRest)
{
    InstrumentSimulator instrument;
    ASSERT_TRUE(serial_.Open());
    Bytes buffer(6000);
    EXPECT_EQ(serial_.Read(buffer.data(), 5000), 0) << "nothing waiting";

    Bytes transfer = EveryByteValue();
    const Bytes rest = PatternBytes(6000 - transfer.size());
    transfer.insert(transfer.end(), rest.begin(), rest.end());
    instrument.Send(transfer);
    ASSERT_TRUE(WaitForQueued(6000));
    EXPECT_EQ(serial_.Read(buffer.data(), 5000), 5000);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 5000, transfer.begin()));
    EXPECT_EQ(serial_.bytesInQueue(), 1000u);
    EXPECT_EQ(serial_.Read(buffer.data(), 5000), 1000);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 1000, transfer.begin() + 5000));
}

// The test waits for both the send and the queue before flushing. Bytes arriving after FlushInput
// would otherwise break the zero checks below.
TEST_F(SerialTest, FlushInputEmptiesTheQueue)
{
    InstrumentSimulator instrument;
    ASSERT_TRUE(serial_.Open());
    instrument.Send(PatternBytes(3000));
    ASSERT_TRUE(instrument.WaitUntilSent());
    ASSERT_TRUE(WaitForQueued(3000));
    EXPECT_TRUE(serial_.FlushInput());
    EXPECT_EQ(serial_.bytesInQueue(), 0u);
    Bytes buffer(10);
    EXPECT_EQ(serial_.Read(buffer.data(), 10), 0);
}

// On a closed port bytesInQueue returns 0 and sets lastError. Clearing it first shows that Write
// sets the same text itself. Read returns -1 here, unlike the 0 of an open, empty port.
TEST_F(SerialTest, ClosedPortCountsNothingAndWritesNothing)
{
    DialogScript script;  // no box at all
    Bytes buffer(10);
    EXPECT_EQ(serial_.bytesInQueue(), 0u);
    EXPECT_EQ(serial_.lastError, "Nincs megnyitva a port.");
    serial_.lastError.Clear();
    EXPECT_FALSE(serial_.Write(buffer.data(), 10));
    EXPECT_EQ(serial_.lastError, "Nincs megnyitva a port.");
    EXPECT_EQ(serial_.Read(buffer.data(), 10), -1);
    EXPECT_FALSE(serial_.FlushInput());
}

// A zero or negative length returns true with no box. The frame holds every byte value plus CR, LF
// and the ASCII XON and XOFF codes, and these must reach the instrument unchanged.
TEST_F(SerialTest, WriteSendsExactlyTheBytesAndSaysSo)
{
    InstrumentSimulator instrument;
    ASSERT_TRUE(serial_.Open());
    DialogScript script;
    EXPECT_TRUE(serial_.Write(nullptr, 0)) << "nothing to send, nothing shown";
    EXPECT_TRUE(serial_.Write(nullptr, -1));

    Bytes frame = {0xA5};
    const Bytes every = EveryByteValue();
    frame.insert(frame.end(), every.begin(), every.end());
    frame.insert(frame.end(), {0x0D, 0x0A, 0x11, 0x13, 0x0D});
    script.ExpectInformation("Az adatokat elküldtem a műszernek.");
    EXPECT_TRUE(serial_.Write(frame.data(), static_cast<std::int32_t>(frame.size())));
    ASSERT_TRUE(instrument.WaitForReceived(frame.size()));
    // Lets the information box that follows a write come up and be answered by the script.
    RunMessageLoopFor(50ms);
    EXPECT_EQ(instrument.Received(), frame);
}

// With the reader held, the first Write returns true while its overlapped status is still
// STATUS_PENDING. The second is refused with the warning box.
TEST_F(SerialTest, SecondWriteWhileTheFirstPendsIsRefusedAndTheFirstGoesOutWhole)
{
    InstrumentSimulator instrument;
    ASSERT_TRUE(serial_.Open());
    instrument.HoldReading(true);  // the terminal's buffer fills and the write pends
    const Bytes first = PatternBytes(100000, 1);
    const Bytes second = PatternBytes(100, 2);
    Bytes frameBuffer = first;  // one buffer for every frame, as the editor's download has
    DialogScript script;
    script.ExpectInformation("Az adatokat elküldtem a műszernek.");
    script.ExpectWarning("A soros port még foglalt.");
    EXPECT_TRUE(serial_.Write(frameBuffer.data(), static_cast<std::int32_t>(frameBuffer.size())));
    EXPECT_EQ(serial_.writeOverlapped.Internal, STATUS_PENDING);
    // The next frame is built where the first was, then refused.
    std::copy(second.begin(), second.end(), frameBuffer.begin());
    // Zeroing the rest of the shared buffer means any bytes taken from it after the refusal would
    // show up in Received.
    std::fill(frameBuffer.begin() + static_cast<std::ptrdiff_t>(second.size()), frameBuffer.end(), 0);
    EXPECT_FALSE(serial_.Write(frameBuffer.data(), static_cast<std::int32_t>(second.size())));

    instrument.HoldReading(false);
    ASSERT_TRUE(instrument.WaitForReceived(first.size()));
    RunMessageLoopFor(100ms);
    EXPECT_EQ(instrument.Received(), first) << "the pending write kept its bytes; the refused one sent nothing";
    // Once the held write completes, its status reads STATUS_SUCCESS and a further Write is
    // accepted again.
    EXPECT_EQ(serial_.writeOverlapped.Internal, STATUS_SUCCESS);

    script.ExpectInformation("Az adatokat elküldtem a műszernek.");
    EXPECT_TRUE(serial_.Write(second.data(), static_cast<std::int32_t>(second.size())));
}

// The hang-up reaches the port asynchronously, so the test polls until Read returns -1. A fresh
// simulator is made before Close and Open so the reopened port finds a live device and reads all
// 256 bytes.
TEST_F(SerialTest, HangUpFailsCountAndReadUntilReopened)
{
    auto instrument = std::make_unique<InstrumentSimulator>();
    ASSERT_TRUE(serial_.Open());
    instrument->HangUp();
    Bytes buffer(10);
    EXPECT_TRUE(WaitUntil([&] { return serial_.Read(buffer.data(), 10) == -1; }));
    EXPECT_EQ(serial_.bytesInQueue(), 0u);

    instrument.reset();
    instrument = std::make_unique<InstrumentSimulator>();
    EXPECT_TRUE(serial_.Close());
    ASSERT_TRUE(serial_.Open());
    instrument->Send(EveryByteValue());
    ASSERT_TRUE(WaitForQueued(256));
    Bytes received(256);
    EXPECT_EQ(serial_.Read(received.data(), 256), 256);
    EXPECT_EQ(received, EveryByteValue());
}

// A failed Open logs the system call's text, then the failure line. A good Open logs the port and
// line settings, a Read logs its count even when it is 0, and Close logs the port. Clearing the
// capture keeps the two runs apart.
TEST_F(SerialTest, OpenWritesItsStepsToTheLog)
{
    LogLineCapture log;
    const auto lines = [&] { return log.lines(); };
    setenv("KDV520_COM1", "/nonexistent/ttyUSB9", 1);
    EXPECT_FALSE(serial_.Open());
    unsetenv("KDV520_COM1");
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           // The system's error text, in the user's language.
                           std::string("CreateFileA(): /nonexistent/ttyUSB9: ") + std::strerror(ENOENT),
                           "Nem sikerult megnyitni a portot: \\\\.\\COM1",
                       }));
    log.Clear();

    InstrumentSimulator instrument;
    ASSERT_TRUE(serial_.Open());
    Bytes buffer(10);
    EXPECT_EQ(serial_.Read(buffer.data(), 10), 0);
    EXPECT_TRUE(serial_.Close());
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "\\\\.\\COM1 port megnyitasa sikerult: baud=9600 parity=N data=8 stop=1",
                           "0 byte-ot beolvastam.",
                           "Port bezarasa: \\\\.\\COM1",
                       }));
}

// Zero, or bits outside the list such as 0x20, give an empty line. Listed bits are named in a
// fixed order, not in value order (CE_RXOVER|CE_MODE|CE_PTO gives CE_MODE first), each followed by
// a space. CE_FRAME or CE_BREAK, even with other bits set, give the line-change text instead.
TEST(SerialErrorWord, LogLineNamesTheBitsOrTheLineChange)
{
    struct Case {
        DWORD errors;
        const char* line;
    };
    const Case cases[] = {
        {0, ""},
        {CE_OVERRUN, "\\\\.\\COM1 hiba: CE_OVERRUN "},
        {CE_RXOVER | CE_MODE | CE_PTO, "\\\\.\\COM1 hiba: CE_MODE CE_RXOVER CE_PTO "},
        {CE_RXPARITY | CE_IOE | CE_TXFULL | CE_DNS | CE_OOP,
         "\\\\.\\COM1 hiba: CE_IOE CE_RXPARITY CE_TXFULL CE_DNS CE_OOP "},
        {CE_FRAME, "\\\\.\\COM1 hiba: változott a soros vonali kapcsolat"},
        {CE_BREAK | CE_OVERRUN, "\\\\.\\COM1 hiba: változott a soros vonali kapcsolat"},
        {0x20, ""},  // no bit of the list
    };
    for (const Case& c : cases) EXPECT_EQ(CommErrorLogLine("\\\\.\\COM1", c.errors), c.line) << c.errors;
}

// Known codes map to a text ending in the code in parentheses. Zero, positive codes and other
// negative codes all give the same unknown-error text.
TEST(SerialErrorWord, UnknownCodesReadUnknownError)
{
    EXPECT_STREQ(LastErrorText(-12), "Az eszköz nem támogatja a megadott átviteli sebességet (-12).");
    for (const std::int32_t code : {0, -6, -13, 31, 997})
        EXPECT_STREQ(LastErrorText(code), "Ismeretlen hiba.") << code;
}

}  // namespace
