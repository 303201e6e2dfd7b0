#include "editor/TabPages.h"

#include <memory>

namespace {

using enum PageControl;

// The limit layout: the two resistance kinds.
std::vector<TabPageItem> LimitItems()
{
    return {{chk, 101}, {textb_hatar, 102}, {label_limit, 103}, {label_2, 104}};
}

// The range layout: the eight frequency-dependent kinds.
std::vector<TabPageItem> RangeItems()
{
    return {{chk, 101},         {label_2, 102},   {label_5, 103},     {label_6, 104},   {textb_hatar, 105},
            {label_limit, 106}, {textb_kezdo, 107}, {textb_veg, 108}, {label_3, 109},   {label_4, 110}};
}

// The range layout in the return-loss page's own order.
std::vector<TabPageItem> ReflexiosItems()
{
    return {{chk, 101},         {textb_hatar, 102}, {label_limit, 103}, {label_2, 104}, {textb_kezdo, 105},
            {label_5, 106},     {textb_veg, 107},   {label_6, 108},     {label_3, 109}, {label_4, 110}};
}

// The resistance layout: the terminating resistance.
std::vector<TabPageItem> ResistanceItems()
{
    return {{chk, 101}, {label_limit, 102}, {combo_ertek, 103}, {label_2, 104}};
}

const TabPageLayout& Layout(const char* className, const char* templateName, int tab,
                            std::vector<TabPageItem> (*items)())
{
    // One layout per page for the whole run: pages keep a reference to theirs.
    static std::vector<std::unique_ptr<TabPageLayout>> layouts;
    for (const auto& layout : layouts)
        if (layout->tab == tab) return *layout;
    layouts.push_back(std::make_unique<TabPageLayout>(TabPageLayout{className, templateName, tab, items()}));
    return *layouts.back();
}

}  // namespace

__TabSzigEll_Base::__TabSzigEll_Base() : TabPage(Layout("TabSzigEll", "ID_TabSzigEll", 0, &LimitItems)) {}

__TabHurok_Base::__TabHurok_Base() : TabPage(Layout("TabHurok", "ID_TabHurok", 1, &LimitItems)) {}

__TabAtviteli_Base::__TabAtviteli_Base() : TabPage(Layout("TabAtviteli", "ID_TabAtviteli", 2, &RangeItems)) {}

__TabVonali_Base::__TabVonali_Base() : TabPage(Layout("TabVonali", "ID_TabVonali", 3, &RangeItems)) {}

__TabTavolvegi_Base::__TabTavolvegi_Base() : TabPage(Layout("TabTavolvegi", "ID_TabTavolvegi", 4, &RangeItems)) {}

__TabKozelvegi_Base::__TabKozelvegi_Base() : TabPage(Layout("TabKozelvegi", "ID_TabKozelvegi", 5, &RangeItems)) {}

__TabReflexios_Base::__TabReflexios_Base() : TabPage(Layout("TabReflexios", "ID_TabReflexios", 6, &ReflexiosItems)) {}

__TabVonaliImp_Base::__TabVonaliImp_Base() : TabPage(Layout("TabVonaliImp", "ID_TabVonaliImp", 7, &RangeItems)) {}

__TabJelzaj_Base::__TabJelzaj_Base() : TabPage(Layout("TabJelzaj", "ID_TabJelzaj", 8, &RangeItems)) {}

__TabJelzajathallas_Base::__TabJelzajathallas_Base() : TabPage(Layout("TabJelzajathallas", "ID_TabJelzajathallas", 9, &RangeItems)) {}

__TabLezaro_Base::__TabLezaro_Base() : TabPage(Layout("TabLezaro", "ID_TabLezaro", 10, &ResistanceItems)) {}

bool TabLezaro::KindCheckClicked(WEventData& data)
{
    // A freshly ticked resistance always starts at "75": a choice made
    // before is not restored.
    if (combo_ertek && combo_ertek->SelectedIndex() != 0) combo_ertek->Select(0);
    return TabPage::KindCheckClicked(data);
}
