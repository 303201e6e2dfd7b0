/*
 * Builds each tab page's controls from its layout when the window is created and deletes them when
 * it is destroyed. On creation the handler makes only the controls the layout lists, binds each to
 * its template item id and name, sets up the value boxes, labels and resistance list, and sets the
 * keyboard order to the layout's order. Ticking or clearing the check box enables or disables the
 * value controls and marks the page's tab in the editor given by SetEditor. Closing hands the page
 * to DestroyFormWindow.
 */
#include "editor/TabPage.h"

#include "common/FormClose.h"
#include "editor/SequenceKinds.h"
#include "editor/Standard.h"

namespace {

constexpr const char* PageFont = "8.MS Sans Serif";
// The most characters a value box takes from the keyboard.
constexpr int ValueTextLimit = 20;
// The resistance list with its opened list, in pixels.
constexpr int ResistanceListHeight = 125;

// The name each control gets is its enumerator's own spelling; any other value gets an empty name.
const char* ControlName(PageControl control)
{
    switch (control) {
    case PageControl::chk: return "chk";
    case PageControl::textb_hatar: return "textb_hatar";
    case PageControl::textb_kezdo: return "textb_kezdo";
    case PageControl::textb_veg: return "textb_veg";
    case PageControl::combo_ertek: return "combo_ertek";
    case PageControl::label_limit: return "label_limit";
    case PageControl::label_2: return "label_2";
    case PageControl::label_3: return "label_3";
    case PageControl::label_4: return "label_4";
    case PageControl::label_5: return "label_5";
    case PageControl::label_6: return "label_6";
    }
    return "";
}

}  // namespace

// The handlers are connected here, before any window exists, so they are already in place when
// CreatePage makes the window from the template.
TabPage::TabPage(const TabPageLayout& layout) : layout_(layout)
{
    CreateEvent.Connect(MemberHandler(this, &TabPage::CreateHandler));
    CloseEvent.Connect([this](WEventData&) { return DestroyFormWindow(*this); });
    DestroyEvent.Connect(MemberHandler(this, &TabPage::DestroyHandler));
}

// The destroy handler stays connected until after DestroyWindow, so DestroyHandler still runs and
// deletes the controls when the page goes with its window still up.
TabPage::~TabPage()
{
    CreateEvent.DisconnectAll();
    CloseEvent.DisconnectAll();
    if (WindowExists()) DestroyWindow();
    DestroyEvent.DisconnectAll();
}

bool TabPage::CreatePage(WForm* parent)
{
    return Create(layout_.templateName, parent);
}

// Null for a control the layout lacks and for any control while the window does not exist.
WControl* TabPage::Control(PageControl control) const
{
    switch (control) {
    case PageControl::chk: return chk;
    case PageControl::textb_hatar: return textb_hatar;
    case PageControl::textb_kezdo: return textb_kezdo;
    case PageControl::textb_veg: return textb_veg;
    case PageControl::combo_ertek: return combo_ertek;
    case PageControl::label_limit: return label_limit;
    case PageControl::label_2: return label_2;
    case PageControl::label_3: return label_3;
    case PageControl::label_4: return label_4;
    case PageControl::label_5: return label_5;
    case PageControl::label_6: return label_6;
    }
    return nullptr;
}

// Controls the layout does not list stay null, and every later step checks for that before using
// them.
void TabPage::CreateControls()
{
    for (const TabPageItem& item : layout_.items) {
        switch (item.control) {
        case PageControl::chk: chk = new WCheckBox; break;
        case PageControl::textb_hatar: textb_hatar = new WTextBox; break;
        case PageControl::textb_kezdo: textb_kezdo = new WTextBox; break;
        case PageControl::textb_veg: textb_veg = new WTextBox; break;
        case PageControl::combo_ertek: combo_ertek = new WComboBox; break;
        case PageControl::label_limit: label_limit = new WLabel; break;
        case PageControl::label_2: label_2 = new WLabel; break;
        case PageControl::label_3: label_3 = new WLabel; break;
        case PageControl::label_4: label_4 = new WLabel; break;
        case PageControl::label_5: label_5 = new WLabel; break;
        case PageControl::label_6: label_6 = new WLabel; break;
        }
    }
}

void TabPage::SetUpControls()
{
    for (const TabPageItem& item : layout_.items) {
        WControl* control = Control(item.control);
        // Only listed controls reach this point, so each one exists.
        control->Bind(this, item.itemId);
        control->SetName(ControlName(item.control));
    }
    if (chk) {
        chk->SetAutoSize(true);
        chk->SetCheck(false);
    }
    for (WTextBox* box : {textb_hatar, textb_kezdo, textb_veg}) {
        if (!box) continue;
        box->SetTextLimit(ValueTextLimit);
        box->SetWindows1250Only(true);
    }
    for (WLabel* label : {label_2, label_3, label_4, label_5, label_6})
        if (label) label->SetAutoSize(true);
    if (combo_ertek) {
        for (const char* resistance : TerminatingResistances) combo_ertek->Append(resistance);
        // No resistance is chosen at first; TabLezaro selects the first entry when its box is
        // clicked.
        combo_ertek->Select(-1);
        combo_ertek->SetWindowHeight(ResistanceListHeight);
    }
}

bool TabPage::CreateHandler(WEventData&)
{
    // Its final place comes when the editor attaches it to its tab.
    Centre();
    CreateControls();
    SetFont(PageFont);
    SetName(layout_.className);
    SetUpControls();
    // The id is kept so that DestroyHandler removes exactly this handler and no other.
    if (chk) checkHandler_ = chk->ClickEvent.Connect(MemberHandler(this, &TabPage::KindCheckClicked));
    std::vector<WControl*> order;
    // The keyboard order follows the layout's list. For RangeItems, that is chk, then the labels
    // 2, 5 and 6, and only then textb_hatar.
    for (const TabPageItem& item : layout_.items) order.push_back(Control(item.control));
    SetTabOrder(order);
    Show();
    return false;
}

bool TabPage::DestroyHandler(WEventData&)
{
    if (chk) chk->ClickEvent.Disconnect(checkHandler_);
    // The check box's handler is removed first, so it is gone before chk is deleted.
    DeleteControls();
    return false;
}

void TabPage::DeleteControls()
{
    DeleteAndClear(chk);
    DeleteAndClear(textb_hatar);
    DeleteAndClear(textb_kezdo);
    DeleteAndClear(textb_veg);
    DeleteAndClear(combo_ertek);
    DeleteAndClear(label_limit);
    DeleteAndClear(label_2);
    DeleteAndClear(label_3);
    DeleteAndClear(label_4);
    DeleteAndClear(label_5);
    DeleteAndClear(label_6);
}

std::vector<WControl*> TabPage::ValueControls() const
{
    std::vector<WControl*> controls;
    for (WControl* control : {static_cast<WControl*>(textb_hatar), static_cast<WControl*>(textb_kezdo),
                              static_cast<WControl*>(textb_veg), static_cast<WControl*>(combo_ertek)})
        if (control) controls.push_back(control);
    return controls;
}

void TabPage::FollowTick()
{
    // A page without chk counts as cleared, so all its value controls are disabled.
    const bool ticked = chk && chk->IsChecked();
    // Their texts and selection stay as they are.
    for (WControl* control : ValueControls()) control->Enable(ticked);
    // Before SetEditor is called, only the controls follow the tick and no tab is marked.
    if (!editor_) return;
    if (ticked) editor_->MarkTabEnabled(TabIndex());
    else editor_->MarkTabDisabled(TabIndex());
}

bool TabPage::KindCheckClicked(WEventData&)
{
    FollowTick();
    return false;
}
