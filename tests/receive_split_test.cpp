// A transfer that reaches the port in pieces, cut where the wait dialog or the
// decoder could trip over it, is listed exactly as the same transfer sent in
// one piece: received by Ctrl+F through the real wait dialog from a simulated
// instrument, one piece arriving before each of the dialog's looks.
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "app/MainForm.h"
#include "link/Serial.h"
#include "link/Serial_wait.h"
#include "measurement/Meres.h"
#include "platform/WMessageBox.h"
#include "platform/WTestInput.h"
#include "platform/WTimer.h"
#include "support/InstrumentSimulator.h"
#include "support/ProgramRun.h"
#include "support/SavedSettingsFile.h"
#include "support/TransferBuilder.h"

namespace {

constexpr int KeyF = 'F';
constexpr std::size_t HeaderSize = 34;
constexpr std::size_t ChecksumSize = 2;

// A qualification of four kinds: resistance blocks, a frequency block and a
// fault-location block, so cuts fall inside and between blocks of each shape.
Bytes QualificationTransfer()
{
    TransferHeader h = QualificationHeader((1 << 1) | (1 << 2) | (1 << 3) | (1 << 11), 1 << 2);
    h.memoryNumber = 42;
    std::array<std::uint16_t, 10> distances{120, 340};
    std::array<std::int16_t, 10> reflections{-35, 12};
    return TransferBuilder(h)
        .Insulation(100, 1, 2, 3)
        .Loop(200, 4, 5, 6)
        .FrequencyRange(-400, 10, 40, -120, 7)
        .Tdr(6700, distances, reflections)
        .Build();
}

// What the main window lists of the measurement just received (it is
// selected): its node with the children, the detail fields, and the bytes the
// measurement keeps.
struct Listing {
    std::vector<std::string> nodes;
    std::vector<std::string> details;
    Bytes raw;
    bool operator==(const Listing&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Listing& listing)
{
    for (const std::string& node : listing.nodes) out << "\n  node \"" << node << "\"";
    for (const std::string& detail : listing.details) out << "\n  detail \"" << detail << "\"";
    return out << "\n  " << listing.raw.size() << " bytes kept";
}

Listing Listed()
{
    MainForm* f = TheMainForm;
    WTreeView* tree = f->tv_meres;
    Listing listing;
    WTreeNode root;
    const Meres* m = f->SelectedMeasurement(root);
    if (!m) return listing;
    listing.nodes.push_back(tree->NodeText(root).Std());
    for (WTreeNode child = tree->FirstChild(root); child; child = tree->NextSibling(child))
        listing.nodes.push_back("  " + tree->NodeText(child).Std());
    listing.details = {f->textb_ido->Text().Std(), f->textb_proxi->Text().Std(), f->textb_saveinfo->Text().Std()};
    listing.raw.assign(m->raw.begin(), m->raw.begin() + m->rawCount);
    return listing;
}

// Where the transfer is cut: a piece starts at each offset and arrives before
// the next look of the wait dialog; each piece reaches the terminal in writes
// of writeSize bytes.
struct Split {
    const char* name;
    std::vector<std::size_t> cuts;
    std::size_t writeSize;
};

std::vector<Bytes> Pieces(const Bytes& transfer, const std::vector<std::size_t>& cuts)
{
    std::vector<Bytes> pieces;
    std::size_t start = 0;
    for (std::size_t end : cuts) {
        pieces.emplace_back(transfer.begin() + static_cast<std::ptrdiff_t>(start),
                            transfer.begin() + static_cast<std::ptrdiff_t>(end));
        start = end;
    }
    pieces.emplace_back(transfer.begin() + static_cast<std::ptrdiff_t>(start), transfer.end());
    return pieces;
}

class ReceiveSplitTest : public testing::Test {
protected:
    // The user presses Ctrl+F. At each of the dialog's looks the next piece
    // arrives first, whole in the port's queue, so the dialog sees the count
    // grow and ends at the first look after the last piece. Returns the looks.
    int ReceiveInPieces(const Bytes& transfer, const Split& split)
    {
        const std::vector<Bytes> pieces = Pieces(transfer, split.cuts);
        int looks = 0;
        script.ExpectModalForm("", true, 0, [&](const WShownDialog& shown) {
            auto* wait = dynamic_cast<Serial_wait*>(shown.form);
            ASSERT_NE(wait, nullptr);
            wait->timer->TimerEvent.Connect([&](WEventData&) {
                if (looks < static_cast<int>(pieces.size())) {
                    const Bytes& piece = pieces[static_cast<std::size_t>(looks)];
                    Serial& serial = *TheMainForm->serial;
                    const std::uint32_t expected = serial.bytesInQueue() + static_cast<std::uint32_t>(piece.size());
                    instrument.SendInChunks(piece, split.writeSize, 0ms);
                    EXPECT_TRUE(WaitUntil([&] { return serial.bytesInQueue() == expected; }));
                }
                ++looks;
                return false;  // the dialog's own look follows
            });
        });
        WTestInput::PressKey(TheMainForm->tv_meres, KeyF, true);
        EXPECT_TRUE(script.Done());
        return looks;
    }

    SavedSettingsFile settings;
    InstrumentSimulator instrument{1};
    DialogScript script;
};

TEST_F(ReceiveSplitTest, EveryCutGivesTheMeasurementOfOnePiece)
{
    const Bytes transfer = QualificationTransfer();
    const std::size_t firstBlock = HeaderSize;
    const std::size_t checksum = transfer.size() - ChecksumSize;
    const Split whole{"one piece", {}, transfer.size()};
    const Split splits[] = {
        {"one byte a write", {}, 1},
        {"inside the header, in a word", {9}, transfer.size()},
        {"inside the header, between words", {HeaderSize / 2}, transfer.size()},
        {"inside the first block", {firstBlock + 3}, transfer.size()},
        {"between the last block and the checksum", {checksum}, transfer.size()},
        {"the checksum's two bytes apart", {checksum + 1}, transfer.size()},
        {"at every one of those, one byte a write", {9, HeaderSize / 2, firstBlock + 3, checksum, checksum + 1}, 1},
    };
    RunProgram(script, [&] {
        ASSERT_TRUE(instrument.WaitForRawLine());
        EXPECT_EQ(ReceiveInPieces(transfer, whole), 2);
        const Listing expected = Listed();
        ASSERT_EQ(expected.raw, transfer);
        ASSERT_EQ(expected.nodes.size(), 4u) << expected;

        for (const Split& split : splits) {
            SCOPED_TRACE(split.name);
            EXPECT_EQ(ReceiveInPieces(transfer, split), static_cast<int>(split.cuts.size()) + 2)
                << "every piece keeps the dialog open";
            EXPECT_EQ(Listed(), expected);
        }
        EXPECT_EQ(TheMainForm->measurements.Count(), std::size(splits) + 1);
        script.ExpectBox("Kérdés", "Vannak elmentetlen mérési eredmények. Valóban ki akar lépni?",
                         WMessageBoxFlags::YesNo | WMessageBoxFlags::IconInformation, IDYES);
        TheMainForm->item_Exit->Activate();
    });
    EXPECT_TRUE(script.Done());
}

}  // namespace
