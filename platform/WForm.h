// Forms created from dialog templates. A form object exists without a window;
// its toolkit widgets exist only between Create and DestroyWindow.
//
// Window events (all on WEvent chains, newest handler first):
//   CreateEvent   fired by Create after the template's items exist; its
//                 handlers bind controls, set texts and show the form
//   CloseEvent    the user's close box, Close() or PostClose(); a handler
//                 returning true vetoes it. The layer itself does nothing on a
//                 close: the form's handlers destroy the window or end the dialog
//   DestroyEvent  fired by DestroyWindow before the widgets go
//   MouseMoveEvent  the mouse over the bare form (over no control)
//   KeyDownEvent
#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/WCanvas.h"
#include "platform/WEvent.h"
#include "platform/WObject.h"
#include "platform/WString.h"

class QEventLoop;
class QStatusBar;
class QWidget;
class WControl;
class WMenu;
struct WAcceleratorTable;
class WStatusBar;
class WIcon;
struct DialogBaseUnits;
struct WDialogTemplate;
struct WAcceleratorTableBinding;

class WForm : public WObject {
public:
    WForm();
    ~WForm() override;  // destroys the window when it still exists

    WEvent CreateEvent;
    WEvent CloseEvent;
    WEvent DestroyEvent;
    WEvent MouseMoveEvent;
    WEvent KeyDownEvent;

    // Creates the window as a modeless form from the named template; false
    // when the template is missing or the create handlers fail to run.
    bool Create(std::string_view templateName, WForm* owner = nullptr);
    bool WindowExists() const;
    // Fires DestroyEvent, then deletes the widgets. False when there is no window.
    bool DestroyWindow();
    // Asks to close now: fires CloseEvent.
    void Close();
    // Queues a close request, processed by the message loop.
    void PostClose();

    void Show();
    void Hide();
    bool IsVisible() const;
    void Activate();  // raises the window; nothing when it does not exist
    void Restore();   // un-minimises
    bool IsMinimized() const;
    // Centres on the owner, or on the screen's work area without one.
    void Centre();
    // Shows the window in its normal state: a minimised or maximised window
    // gets back its normal size and place.
    void ShowNormal();

    // The outer rectangle (frame included) in screen coordinates; moving it
    // to a rectangle gives the window that place and outer size.
    WRect OuterRect() const;
    void SetOuterRect(const WRect& rect);
    // The client area, from 0, 0; empty without a window.
    WRect ClientRect() const;
    // The user cannot drag the outer size below this.
    void SetMinimumTrackingSize(int width, int height);
    // Whether the rectangle overlaps one of the screens.
    static bool IsOnAnyScreen(const WRect& rect);

    void SetCaption(const WString& caption);
    WString Caption() const;
    void SetIconResource(int iconResourceId);
    // The form font; dialog units follow it.
    void SetFont(const WString& description);
    void SetName(const WString& name) { Attributes().name = name; }
    const WString& Name() const;

    void SetMenu(WMenu* menu);  // nullptr detaches
    WMenu* Menu() const { return attributes_ ? attributes_->menu : nullptr; }
    // Accelerators of the named table activate the items of the form's menu
    // with the table's command ids, wherever the focus is in the form.
    bool LoadAccelerators(std::string_view tableName);
    void SetStatusBar(WStatusBar* bar) { Attributes().statusBar = bar; }
    WStatusBar* StatusBar() const { return attributes_ ? attributes_->statusBar : nullptr; }

    // Stacks the controls in this order; the keyboard order follows it.
    void SetTabOrder(const std::vector<WControl*>& controls);

    // Dialog units of the form font to device-independent pixels.
    int DialogUnitsToPixelsX(int units) const;
    int DialogUnitsToPixelsY(int units) const;

    WForm* Owner() const { return attributes_ ? attributes_->owner : nullptr; }

    // Layer internals: the form's widget and the template item widgets.
    QWidget* Widget() const;
    QWidget* ClientWidget() const;
    QWidget* ItemWidget(int itemId) const;
    const WDialogTemplate* Template() const { return attributes_ ? attributes_->dialogTemplate : nullptr; }
    // Keeps the status bar's widget at the bottom of the client area.
    void AttachStatusBar(QStatusBar* bar);
    // Moves the items with resize shares by their shares of the client
    // area's change from the template's size.
    void FollowResize();

    // Every form whose window exists, in creation order.
    static std::vector<WForm*> LiveForms();
    // The program's main window: assistive technology announces it as the
    // program's frame and every other form as a dialog.
    static void SetMainWindow(WForm* form);
    static WForm* MainWindow();

protected:
    // Builds the window; modal dialogs call it with modal true.
    bool CreateWindow(std::string_view templateName, WForm* owner, bool modal);

private:
    friend class WFormWidgetAccess;
    // Sets the form font on the window and lays the items out in its dialog units.
    void ApplyFontAndLayout();
    // Places every item at its template rectangle, or (followResize) the
    // items with resize shares at theirs plus their shares of the change.
    void PlaceItems(bool followResize);
    DialogBaseUnits BaseUnits() const;
    struct Window;
    std::unique_ptr<Window> window_;
    static constexpr const char* DefaultFormFont = "8.MS Sans Serif";
    // What a form keeps from its first window or setter on; a form that never
    // had either (most report objects) carries none of it.
    struct FormAttributes {
        const WDialogTemplate* dialogTemplate = nullptr;
        WForm* owner = nullptr;
        WMenu* menu = nullptr;
        WStatusBar* statusBar = nullptr;
        WString name;
        WString fontDescription = DefaultFormFont;
    };
    std::unique_ptr<FormAttributes> attributes_;
    // Makes the attributes on first use.
    FormAttributes& Attributes();
    const WString& FontDescription() const;
    // What the outer size asked for before the frame was known (kept by the
    // window): applied again once the window is shown with its frame.
    void ApplyOuterSizes();
};

// A modal dialog: Create runs it until EndDialog and returns the end code.
// The window is destroyed after the modal loop has ended, never inside one of
// the dialog's own handlers. While it is open no other window of the program
// takes input.
class WDialog : public WForm {
public:
    // Without an owner the dialog belongs to the window the user is in, else
    // to the main window; once it has shown and closed, its owner's window
    // is made active again.
    int Create(std::string_view templateName, WForm* owner = nullptr);
    // Ends the modal loop once the current handler has returned.
    void EndDialog(int code);
    bool IsRunning() const { return running_; }

private:
    friend class WForm;  // a window destroyed under the loop ends it
    bool running_ = false;
    bool ended_ = false;
    int endCode_ = 0;
    QEventLoop* loop_ = nullptr;  // the modal loop while it runs
};

// A modeless dialog: a WForm by another name, as the windows' classes expect.
class WModelessDialog : public WForm {};
