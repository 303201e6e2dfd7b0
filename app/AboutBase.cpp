/*
 * Builds the About box's controls when its window is created and deletes them when it is
 * destroyed. The constructor hooks the create, close and destroy handlers, and both the close
 * event and the OK button end the dialog. The create handler binds each control to its template
 * item and styles it, connects the OK button and sets the tab order. Only then does it ask the
 * subclass for its texts, so they go into controls that already exist, and it shows the box last.
 * The destroy handler disconnects the OK handler first, then deletes each control and nulls its
 * pointer.
 */
#include "app/AboutBase.h"
#include "common/ProgramPaths.h"


namespace {

constexpr int ProgramIcon = 100;
constexpr int LogoBitmap = 102;
// The second picture is a file in the program folder; the box opens without it.
constexpr const char* AboutPictureFile = "NDQ2000.png";

}  // namespace

__About_Base::__About_Base()
{
    CreateEvent.Connect(MemberHandler(this, &__About_Base::CreateHandler));
    CloseEvent.Connect([this](WEventData&) {
        EndDialog(0);
        return true;
    });
    DestroyEvent.Connect(MemberHandler(this, &__About_Base::DestroyHandler));
}

__About_Base::~__About_Base()
{
    if (WindowExists()) DestroyWindow();
}

bool __About_Base::CreateHandler(WEventData&)
{
    Centre();
    SetIconResource(ProgramIcon);
    SetFont("8.MS Sans Serif");
    SetName("About");

    label_cim = MakeBoundControl<WLabel>(this, ID_label_cim, "label_cim");
    label_cim->SetFont("16.Times New Roman.Bold");
    label_verzio = MakeBoundControl<WLabel>(this, ID_label_verzio, "label_verzio");
    label_verzio->SetAutoSize(true);
    cb_1 = MakeBoundControl<WCommandButton>(this, ID_cb_1, "cb_1");
    cb_1->SetButtonState(WButtonState::Released);
    pictb_1 = MakeBoundControl<WPictureBox>(this, ID_pictb_1, "pictb_1");
    pictb_1->SetBitmapResource(LogoBitmap);
    label_4 = MakeBoundControl<WLabel>(this, ID_label_4, "label_4");
    label_4->SetAutoSize(true);
    label_5 = MakeBoundControl<WLabel>(this, ID_label_5, "label_5");
    label_5->SetAutoSize(true);
    pictb_2 = MakeBoundControl<WPictureBox>(this, ID_pictb_2, "pictb_2");
    pictb_2->LoadBitmapFile((ProgramFolder + AboutPictureFile).Text());
    label_1 = MakeBoundControl<WLabel>(this, ID_label_1, "label_1");

    // The handler id is kept so DestroyHandler can disconnect it before cb_1 is deleted.
    okHandler_ = cb_1->ClickEvent.Connect([this](WEventData&) {
        EndDialog(0);
        return false;
    });
    SetTabOrder({label_cim, label_verzio, cb_1, pictb_1, label_4, label_5, pictb_2, label_1});
    const bool result = SetAboutTexts();
    Show();
    return result;
}

bool __About_Base::DestroyHandler(WEventData&)
{
    if (cb_1) cb_1->ClickEvent.Disconnect(okHandler_);
    DeleteAndClear(label_cim);
    DeleteAndClear(label_verzio);
    DeleteAndClear(cb_1);
    DeleteAndClear(pictb_1);
    DeleteAndClear(label_4);
    DeleteAndClear(label_5);
    DeleteAndClear(pictb_2);
    DeleteAndClear(label_1);
    return false;
}
