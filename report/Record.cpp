/*
 * Builds the report window's content and wires its controls on top of the base form.
 * ConnectRecordEvents(true), called from the base create handler, makes a fresh RecordWindowState
 * and binds every handler through its bindings; ConnectRecordEvents(false) drops both, so state is
 * null whenever no window exists. RebuildReport clears the view and the plain copy, then runs the
 * header and body writers. Each writer puts a piece on screen with AppendReportText and places it
 * on paper with the Print* moves. Every paper move starts from state->printPosition, the rectangle
 * of the last piece, and leaves its own rectangle there, so pieces must be placed in reading
 * order.
 */
#include "report/Record.h"

#include <string>

#include "common/Help.h"
#include "common/Hints.h"
#include "common/MainWindow.h"
#include "common/PrintText.h"
#include "platform/WFont.h"
#include "platform/WRichText.h"
#include "report/ReportValues.h"

namespace {

constexpr const char* RecordCaption = "KDV-520 jegyzőkönyv";
constexpr int RecordHelpTopic = 5;
// Twips per typographic point: a 10-point font gives 200 twips.
constexpr int TwipsPerPoint = 20;
// The printable width is split into this many column units, e.g. a width of 4000 gives units of
// 1000.
constexpr int ColumnsPerPage = 4;
// What a line advance measures; it is never drawn.
constexpr const char* LineAdvanceText = "SOREMELES";

}  // namespace

// Filled by InitRecordForm each time a report window is made, so all windows show the texts set by
// the latest one.
std::array<WString, RecordHintCount> RecordHints;

Record::Record() = default;

Record::~Record()
{
    // The window goes first, while the derived part still exists.
    CreateEvent.DisconnectAll();
    CloseEvent.DisconnectAll();
    if (WForm::WindowExists()) DestroyWindow();
}

// Runs from the base's create handler (true) and destroy handler (false). Disconnecting unbinds
// the handlers before their state is freed, because the hint handlers read state->shownHint.
void Record::ConnectRecordEvents(bool connect)
{
    if (!connect) {
        if (state) state->bindings.DisconnectAll();
        state.reset();
        statusBar = nullptr;
        return;
    }
    // Any earlier state is replaced. The handlers bound below read it, and statusBar is filled
    // only later by InitRecordForm.
    state = std::make_unique<RecordWindowState>();
    // Makes a mouse-move handler that shows the hint named by which on the status bar, remembering
    // it in state->shownHint.
    const auto hint = [this](RecordHint which) {
        return [this, which](WEventData&) {
            SetStatusHint(RecordHints[which], state->shownHint, statusBar);
            return false;
        };
    };
    // Wraps a command so it can be bound to a click event.
    const auto command = [](auto run) {
        return [run](WEventData&) {
            run();
            return false;
        };
    };
    const auto bind = [this](WEvent& event, WEvent::Handler handler) {
        state->bindings.Bind(event, std::move(handler));
    };
    // Bound beside the base's close handler, which destroys the window; this one brings the main
    // window back.
    bind(CloseEvent, MemberHandler(this, &Record::CloseToMainWindow));
    // Moving over the form or the view, rather than a button, clears the hint.
    bind(MouseMoveEvent, MemberHandler(this, &Record::ClearHint));
    bind(rtb->MouseMoveEvent, MemberHandler(this, &Record::ClearHint));
    bind(pictbttn_save->ClickEvent, command([this] { SaveRecord(); }));
    bind(pictbttn_save->MouseMoveEvent, hint(RecordHintSave));
    bind(pictbttn_copy->ClickEvent, command([this] { CopyRecord(); }));
    bind(pictbttn_copy->MouseMoveEvent, hint(RecordHintCopy));
    bind(pictbttn_print->ClickEvent, command([this] { PrintRecord(); }));
    bind(pictbttn_print->MouseMoveEvent, hint(RecordHintPrint));
    bind(pictbttn_help->ClickEvent, command([this] { ShowHelpTopic(this, RecordHelpTopic); }));
    bind(pictbttn_help->MouseMoveEvent, hint(RecordHintHelp));
}

void Record::OrderControls()
{
    __Record_Base::OrderControls();
}

// Its false result becomes the create handler's result.
bool Record::InitRecordForm()
{
    SetCaption(RecordCaption);
    statusBar = StatusBar();
    MenuTextToHint("Jegyzőkönyv mentése fájlba", RecordHints[RecordHintSave]);
    MenuTextToHint("Jegyzőkönyv másolása a vágólapra (Excel formátum)", RecordHints[RecordHintCopy]);
    MenuTextToHint("Jegyzőkönyv nyomtatása", RecordHints[RecordHintPrint]);
    MenuTextToHint("&Súgó", RecordHints[RecordHintHelp]);
    // A screen reader names each tool button by its hint.
    pictbttn_save->SetAccessibleName(RecordHints[RecordHintSave]);
    pictbttn_copy->SetAccessibleName(RecordHints[RecordHintCopy]);
    pictbttn_print->SetAccessibleName(RecordHints[RecordHintPrint]);
    pictbttn_help->SetAccessibleName(RecordHints[RecordHintHelp]);
    // The view stays hidden until RebuildReport has filled it.
    rtb->Show(false);
    return false;
}

bool Record::CloseToMainWindow(WEventData&)
{
    if (WForm* main = MainWindowForm(); main && main->WindowExists()) {
        main->Restore();
        main->Activate();
    }
    return false;
}

bool Record::ClearHint(WEventData&)
{
    SetStatusHint(WString(), state->shownHint, statusBar);
    return false;
}

// The font description is parsed on every call. A 12-point description gives 240 twips.
bool Record::AppendReportText(const WString& text, const WString& fontDescription, std::uint32_t mask)
{
    const WFontDescription font = ParseFontDescription(fontDescription);
    WCharFormat format;
    format.face = font.face;
    format.sizeTwips = font.pointSize * TwipsPerPoint;
    format.bold = font.bold;
    format.italic = font.italic;
    // Underlining follows an exact string match with the heading font's description, not the
    // parsed font.
    format.underline = fontDescription == state->headingFont;
    format.charSet = font.charSet;
    format.autoColour = true;
    rtb->AppendText(text, format, mask);
    // The plain copy gets the same text, with no formatting, for the spreadsheet conversion.
    state->plainCopy += text.Std();
    return true;
}

void Record::RebuildReport()
{
    // Without a window there is no view, hidden box or state, so nothing is built.
    if (!rtb || !textb || !state) return;  // only a report window has something to build into
    rtb->Show(false);
    // Also clears the view during printing, so the screen is rebuilt together with the paper copy.
    rtb->Clear();
    rtb->SetSelection(0, 0);
    state->plainCopy.clear();
    // One edit: the view is laid out once, when the whole report is in.
    rtb->BeginEdit();
    WriteRecordHeader();
    WriteRecordBody();
    rtb->EndEdit();
    rtb->SetSelection(0, 0);
    rtb->Show(true);
}

std::int32_t Record::PlainCopyLength() const
{
    return static_cast<std::int32_t>(CharacterCount(state->plainCopy));
}

// headerLength counts characters, while the copy is a byte string, so it is turned into a byte
// offset first. Accented letters take more than one byte. A negative length is treated as 0.
void Record::ConvertToSpreadsheetText()
{
    std::string& copy = state->plainCopy;
    const std::size_t headerLength = static_cast<std::size_t>(std::max<std::int32_t>(state->headerLength, 0));
    ConvertToSpreadsheet(copy, BytePositionOfCharacter(copy, headerLength));
    // The copy goes into its box once, whole.
    textb->SetText(WString(std::move(copy)));
    // A moved-from string is valid but its content is unspecified. Clearing it leaves the next
    // build starting empty.
    copy.clear();
}

int Record::ColumnUnit() const
{
    // Integer division: left 100 and right 4100 give 1000.
    return (state->printableArea.right - state->printableArea.left) / ColumnsPerPage;
}

int Record::ColumnX(double k) const
{
    // With left 100 and a unit of 1000, column 2.5 gives 2600.
    return static_cast<int>(state->printableArea.left + k * ColumnUnit());
}

void Record::PrintAt(const WString& text, int x, int y, const WString& printerFont)
{
    WRect placed;
    PrintTextAt(placed, printerCanvas, text, x, y, 0, printerFont, true);
    // Every paper move goes through here, so the next move starts from this piece's rectangle.
    state->printPosition = placed;
}

void Record::PrintNewLine(const WString& text, double column, const WString& printerFont)
{
    // Starts below the last piece, at the column's x.
    PrintAt(text, ColumnX(column), state->printPosition.bottom, printerFont);
}

void Record::PrintSameLine(const WString& text, double column, const WString& printerFont)
{
    PrintSameLineAtX(text, ColumnX(column), printerFont);
}

void Record::PrintSameLineAtX(const WString& text, int x, const WString& printerFont)
{
    // Keeps the top of the last piece, so both sit on one line.
    PrintAt(text, x, state->printPosition.top, printerFont);
}

void Record::PrintRunOn(const WString& text, const WString& printerFont)
{
    // Continues right after the last piece, e.g. a value after its label.
    PrintAt(text, state->printPosition.right, state->printPosition.top, printerFont);
}

// Measures the text without drawing it, one line below the last piece at its left edge. This moves
// the print position down one line of the given font.
void Record::PrintLineAdvance(const WString& printerFont)
{
    int x = state->printPosition.left;
    int y = state->printPosition.bottom;
    WRect measured;
    PrintTextAt(measured, printerCanvas, LineAdvanceText, x, y, 0, printerFont, false);
    state->printPosition = measured;
}
