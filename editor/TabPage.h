// What the editor's eleven tab pages share: a child form with the check box
// that enables its kind, the kind's value controls and the labels, in one of
// three layouts. Each page's own class (TabPages.h) names its template
// and layout; the page keeps no values of its own: the editor fills
// and reads its controls.
#pragma once

#include <vector>

#include "platform/WControls.h"
#include "platform/WForm.h"

class Standard;

// The controls a page may have.
enum class PageControl {
    chk, textb_hatar, textb_kezdo, textb_veg, combo_ertek,
    label_limit, label_2, label_3, label_4, label_5, label_6,
};

struct TabPageItem {
    PageControl control;
    int itemId;
};

struct TabPageLayout {
    const char* className;     // the page's name, as "TabSzigEll"
    const char* templateName;  // its dialog template, as "ID_TabSzigEll"
    int tab;                   // the tab it is attached to
    std::vector<TabPageItem> items;  // in declaration order, which is also the stacking order
};

class TabPage : public WModelessDialog {
public:
    explicit TabPage(const TabPageLayout& layout);
    ~TabPage() override;  // destroys the window when it still exists

    // Null while the window does not exist or where the layout has none.
    WCheckBox* chk = nullptr;
    WTextBox* textb_hatar = nullptr;
    WTextBox* textb_kezdo = nullptr;
    WTextBox* textb_veg = nullptr;
    WComboBox* combo_ertek = nullptr;
    WLabel* label_limit = nullptr;
    WLabel* label_2 = nullptr;
    WLabel* label_3 = nullptr;
    WLabel* label_4 = nullptr;
    WLabel* label_5 = nullptr;
    WLabel* label_6 = nullptr;

    // Creates the page's window from its template as a child of parent;
    // false when the window could not be made.
    bool CreatePage(WForm* parent);
    int TabIndex() const { return layout_.tab; }
    // The editor whose tab captions the page marks; the page's parent window
    // is no guide, since attaching a page to a tab re-parents it.
    void SetEditor(Standard* editor) { editor_ = editor; }

protected:
    // The user ticked or cleared chk.
    virtual bool KindCheckClicked(WEventData& data);
    // Enables the value controls with the tick and marks the tab.
    void FollowTick();

private:
    bool CreateHandler(WEventData& data);
    bool DestroyHandler(WEventData& data);
    void CreateControls();
    void SetUpControls();
    void DeleteControls();
    WControl* Control(PageControl control) const;
    std::vector<WControl*> ValueControls() const;

    const TabPageLayout& layout_;
    Standard* editor_ = nullptr;
    WEvent::HandlerId checkHandler_ = 0;
};
