// The program and its serial port: opened at start from the settings file,
// reopened on a port choice, closed with the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

#include "app/Globals.h"
#include "app/MainForm.h"
#include "link/Serial.h"
#include "platform/WProfile.h"
#include "support/InstrumentSimulator.h"
#include "support/ProgramRun.h"
#include "support/SavedSettingsFile.h"
#include "support/SpecialNodes.h"
#include "support/TempFolder.h"

namespace {

// The warning expected whenever the port cannot be opened; the program keeps running after it.
constexpr const char* PortWarning =
    "Nem sikerült megnyitni a soros portot.\nAz adatok le- és feltöltése nem lehetséges.";
// Put into KDV520_COM1, this path makes COM1's open fail.
constexpr const char* MissingDevice = "/nonexistent/ttyUSB7";

class PortChoiceTest : public testing::Test {
protected:
    // Tests point the port variables at missing devices; unsetting them keeps that from reaching
    // the next test.
    void TearDown() override
    {
        unsetenv("KDV520_COM1");
        unsetenv("KDV520_COM2");
    }
    SavedSettingsFile settings;
    DialogScript script;
};

TEST_F(PortChoiceTest, LiveDeviceOpensAtStartWithoutAWarningAndClosesWithTheWindow)
{
    // LineIsRaw tells whether the program has put that terminal into raw mode, which happens on
    // open and is undone on close.
    InstrumentSimulator com1(1);
    RunProgram(script, [&] {
        EXPECT_TRUE(TheMainForm->serial->IsOpen());
        EXPECT_TRUE(com1.LineIsRaw());
        TheMainForm->item_Exit->Activate();
    });
    EXPECT_FALSE(TheMainForm->serial->IsOpen());
    EXPECT_FALSE(com1.LineIsRaw()) << "the terminal's settings are restored at the end";
}

TEST_F(PortChoiceTest, MissingDeviceWarnsAndTheProgramWorksOn)
{
    setenv("KDV520_COM1", MissingDevice, 1);
    InstrumentSimulator com2(2);
    script.ExpectWarning(PortWarning);  // before the About box
    RunProgram(script, [&] {
        EXPECT_FALSE(TheMainForm->serial->IsOpen());
        // The failed open leaves its reason in lastError, and COM1 stays ticked although it is not
        // open.
        EXPECT_EQ(TheMainForm->serial->lastError, "Az eszköz nem áll rendelkezésre (-10).");
        EXPECT_TRUE(TheMainForm->item_Com1->IsChecked());
        TheMainForm->item_Com2->Activate();
        EXPECT_TRUE(TheMainForm->serial->IsOpen());
        EXPECT_TRUE(com2.LineIsRaw());
        TheMainForm->item_Exit->Activate();
    });
}

TEST_F(PortChoiceTest, Com3ValueOpensCom3WhileCom2IsChecked)
{
    // A settings file naming COM3, written before start: COM3 is opened, while the menu shows COM2
    // ticked and COM1 not.
    std::ofstream(SavedSettingsFile::Path().c_str(), std::ios::binary) << "[port]\r\ncomport=COM3\r\n";
    InstrumentSimulator com1(1), com2(2), com3(3);
    RunProgram(script, [&] {
        EXPECT_TRUE(com3.LineIsRaw());
        EXPECT_FALSE(com1.LineIsRaw());
        EXPECT_FALSE(com2.LineIsRaw());
        EXPECT_TRUE(TheMainForm->item_Com2->IsChecked());
        EXPECT_FALSE(TheMainForm->item_Com1->IsChecked());
        TheMainForm->item_Exit->Activate();
    });
}

TEST_F(PortChoiceTest, ChoosingAPortReopensItAndAFailureStillKeepsTheChoice)
{
    // Held by pointer so the COM1 device can be taken away and brought back while the program
    // runs.
    auto com1 = std::make_unique<InstrumentSimulator>(1);
    InstrumentSimulator com2(2);
    RunProgram(script, [&] {
        TheMainForm->item_Com2->Activate();
        EXPECT_TRUE(com2.LineIsRaw());
        EXPECT_FALSE(com1->LineIsRaw());

        // COM1's device goes away: choosing it warns, and the choice stands.
        com1.reset();
        setenv("KDV520_COM1", MissingDevice, 1);
        script.ExpectWarning(PortWarning);
        TheMainForm->item_Com1->Activate();
        EXPECT_FALSE(TheMainForm->serial->IsOpen());
        // The open port is closed before the new one is tried, so COM2's terminal is restored even
        // though COM1 fails.
        EXPECT_FALSE(com2.LineIsRaw());
        EXPECT_TRUE(TheMainForm->item_Com1->IsChecked());
        // The choice is stored in the settings file even though its open failed.
        EXPECT_EQ(WGetProfileString(SavedSettingsFile::Path(), "port", "comport", "?"), "COM1");

        // Back again: choosing the port again opens it.
        com1 = std::make_unique<InstrumentSimulator>(1);
        // Activating the item that is already ticked still reopens the port.
        TheMainForm->item_Com1->Activate();
        EXPECT_TRUE(TheMainForm->serial->IsOpen());
        EXPECT_TRUE(com1->LineIsRaw());
        TheMainForm->item_Exit->Activate();
    });
}

// A choice the settings file cannot take: the user is told which file and
// why, the file stays as it was, and COM1, which the open takes from it, is
// ticked and open again.
TEST_F(PortChoiceTest, AChoiceThatCannotBeStoredWarnsAndTheTickStaysOnThePortInUse)
{
    namespace fs = std::filesystem;
    const std::string name = SavedSettingsFile::Path().c_str();
    const std::string com1 = "[port]\r\ncomport=COM1\r\n";
    TempFolder nodes;
    SpecialNodes special(nodes);
    // The first special node is the one the FIFO case links to.
    const SpecialNodes::Node& fifo = special.All().front();
    const auto content = [&] {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Holds each case's file content as it was just before the run; the kept checks compare
    // against it.
    std::string before;
    // Each case makes the settings file refuse the choice in its own way while it still yields
    // COM1 at start, gives the text the warning must contain, and says how to check that the file
    // survived.
    const struct {
        const char* kind;
        std::function<void()> make;
        const char* reason;
        std::function<bool()> kept;
    } cases[] = {
        {"read-only file",
         [&] {
             SavedSettingsFile::Write(com1);
             chmod(name.c_str(), 0444);
         },
         "access: ", [&] { return content() == before; }},
        {"file at the size limit",
         [&] {
             SavedSettingsFile::Write(com1);
             fs::resize_file(name, MaxProfileBytes);  // sparse: zeros after the key
         },
         "nagyobb lenne", [&] { return content() == before; }},
        {"link to a FIFO", [&] { SpecialNodes::LinkTo(fifo, name); }, "nem szabályos fájl",
         [&] { return SpecialNodes::Unchanged(fifo, name); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        fs::remove(name);
        c.make();
        // A FIFO is not a regular file, and opening one for reading would wait for a writer, so
        // its content is not read; its link is checked with Unchanged instead.
        before = fs::is_regular_file(name) ? content() : std::string();
        InstrumentSimulator first(1), second(2);
        RunProgram(script, [&] {
            // Waits until the start-up open of COM1 has put its line into raw mode before any
            // choice is made.
            ASSERT_TRUE(first.WaitForRawLine());
            ExpectPortChoiceNotStored(script, c.reason);
            TheMainForm->item_Com2->Activate();
            // Done means every expected dialog, here the not-stored warning, has been shown.
            EXPECT_TRUE(script.Done());
            EXPECT_TRUE(TheMainForm->item_Com1->IsChecked());
            EXPECT_FALSE(TheMainForm->item_Com2->IsChecked());
            EXPECT_TRUE(TheMainForm->serial->IsOpen());
            EXPECT_TRUE(first.LineIsRaw()) << "COM1 opened again";
            EXPECT_FALSE(second.LineIsRaw());
            TheMainForm->item_Exit->Activate();
        });
        EXPECT_TRUE(c.kept());
    }
    fs::remove(name);
}

}  // namespace
