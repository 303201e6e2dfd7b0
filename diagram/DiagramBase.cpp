/*
 * Builds and tears down the controls of a diagram window around the derived class's hooks. The
 * constructor binds the form's create, close and destroy handlers. Creation makes the picture box,
 * the three picture buttons, the print dialog and the status bar, then calls
 * ConnectDiagramEvents(true), SetDiagramControlOrder and InitDiagramForm in that order before
 * showing the window. Closing destroys the window, and destruction unbinds the derived handlers
 * before deleting the controls it made.
 */
#include "diagram/DiagramBase.h"

#include <utility>

#include "common/FormClose.h"

namespace {

constexpr const char* DiagramFont = "8.MS Sans Serif";
constexpr int DiagramIcon = 103;   // line chart
constexpr int ArrangeIcon = 115;   // two overlapping windows
constexpr int PrintIcon = 102;     // printer
constexpr int HelpIcon = 101;      // book with a question mark

}  // namespace

__Diagram_Base::__Diagram_Base()
{
    CreateEvent.Connect(MemberHandler(this, &__Diagram_Base::CreateHandler));
    CloseEvent.Connect(MemberHandler(this, &__Diagram_Base::CloseHandler));
    DestroyEvent.Connect(MemberHandler(this, &__Diagram_Base::DestroyHandler));
}

__Diagram_Base::~__Diagram_Base()
{
    CreateEvent.DisconnectAll();
    CloseEvent.DisconnectAll();
    if (WindowExists()) DestroyWindow();
    DestroyEvent.DisconnectAll();
}

bool __Diagram_Base::CreateHandler(WEventData& data)
{
    Centre();
    printDialog = new WPrintDialog;
    pic = MakeBoundControl<WPictureBox>(this, ID_pic, "pic");
    pictbttn_arrange = MakeBoundControl<WPictureButton>(this, ID_pictbttn_arrange, "pictbttn_arrange");
    pictbttn_print = MakeBoundControl<WPictureButton>(this, ID_pictbttn_print, "pictbttn_print");
    pictbttn_help = MakeBoundControl<WPictureButton>(this, ID_pictbttn_help, "pictbttn_help");
    const std::pair<WPictureButton*, int> buttons[] = {
        {pictbttn_arrange, ArrangeIcon}, {pictbttn_print, PrintIcon}, {pictbttn_help, HelpIcon}};
    for (const auto& [button, icon] : buttons) {
        button->SetIconResource(icon);
        button->SetButtonState(WButtonState::Released);
    }

    statusBar = new WStatusBar;
    statusBar->Create(this);
    SetStatusBar(statusBar);

    SetIconResource(DiagramIcon);
    SetFont(DiagramFont);
    SetName("Diagram");

    // The derived handlers are bound before InitDiagramForm runs. The window is shown only after
    // it, whatever it returns, and its result becomes the create handler's.
    ConnectDiagramEvents(true);
    SetDiagramControlOrder();
    const bool result = InitDiagramForm(data);
    Show();
    return result;
}

void __Diagram_Base::SetDiagramControlOrder()
{
    SetTabOrder({pic, pictbttn_arrange, pictbttn_print, pictbttn_help});
}

bool __Diagram_Base::CloseHandler(WEventData&)
{
    return DestroyFormWindow(*this);
}

bool __Diagram_Base::DestroyHandler(WEventData&)
{
    // The derived handlers are unbound before the controls they use are deleted, and the status
    // bar is detached from the form before it is deleted.
    ConnectDiagramEvents(false);
    SetStatusBar(nullptr);
    DeleteAndClear(printDialog);
    DeleteAndClear(pic);
    DeleteAndClear(pictbttn_arrange);
    DeleteAndClear(pictbttn_print);
    DeleteAndClear(pictbttn_help);
    DeleteAndClear(statusBar);
    return false;
}
