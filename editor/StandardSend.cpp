// Sending the sequences to the instrument: the menu command and Ctrl+L send at
// once; the button first asks for a name while the file is untitled.
#include "common/Messages.h"
#include "editor/Name_Warning.h"
#include "editor/ParameterFrame.h"
#include "editor/Standard.h"
#include "link/Serial.h"

namespace {

constexpr const char* UntitledName = "Névtelen";

}  // namespace

bool Standard::DownloadStandardSequences()
{
    return DownloadSequences(StandardMode);
}

bool Standard::DownloadTestSequences()
{
    return DownloadSequences(TestMode);
}

bool Standard::DownloadSequences(std::int32_t form)
{
    if (!records) {
        ShowMessage(1, "Nincsenek elmentendő paraméterek.");
        return false;
    }
    if (!StoreForCommand()) return false;
    // Each frame in a buffer of its own; the link keeps its own copy while it
    // sends, so nothing built here can change a frame still going out.
    const FrameSetName setName = MakeFrameSetName(parameterFile.Title());
    const std::vector<std::uint8_t> frame =
        form == StandardMode
            ? BuildStandardFrame(*records, setName)
            : BuildTestFrame(std::span<const SZABVANY, TestFrameRecords>(records->data(), TestFrameRecords), setName);
    if (!serial) return false;
    return serial->Write(frame.data(), static_cast<std::int32_t>(frame.size()));
}

bool Standard::DownloadByMode()
{
    return mode == StandardMode ? DownloadStandardSequences() : DownloadTestSequences();
}

bool Standard::SendClicked(WEventData&)
{
    if (parameterFile.Title() == UntitledName) ShowNameWarning(mode);
    ShowParameterFileCaption();
    DownloadByMode();
    return false;
}

void Standard::BindFileAndSendCommands()
{
    const auto run = [this](bool (Standard::*command)()) {
        return [this, command](WEventData&) {
            (this->*command)();
            return false;
        };
    };
    if (item_Open) Bind(item_Open->ClickEvent, run(&Standard::LoadParameterFile));
    if (item_Save) Bind(item_Save->ClickEvent, run(&Standard::SaveParameterFile));
    if (item_SaveAs) Bind(item_SaveAs->ClickEvent, run(&Standard::SaveParameterFileAs));
    if (item_Download) Bind(item_Download->ClickEvent, run(&Standard::DownloadByMode));
    if (item_Print) Bind(item_Print->ClickEvent, run(&Standard::PrintParameters));
    Bind(pictbttn_open->ClickEvent, run(&Standard::LoadParameterFile));
    Bind(pictbttn_save->ClickEvent, run(&Standard::SaveParameterFile));
    Bind(pictbttn_print->ClickEvent, run(&Standard::PrintParameters));
    Bind(pictbttn_send->ClickEvent, MemberHandler(this, &Standard::SendClicked));
}
