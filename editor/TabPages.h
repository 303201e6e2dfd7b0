// The eleven tab pages of the parameter editor, in tab order. Each is the
// pair of its base class (its template and layout) and its class; the
// resistance page alone adds to the check box's handler.
#pragma once

#include "editor/TabPage.h"

class __TabSzigEll_Base : public TabPage {
public:
    __TabSzigEll_Base();
};

class TabSzigEll : public __TabSzigEll_Base {};

class __TabHurok_Base : public TabPage {
public:
    __TabHurok_Base();
};

class TabHurok : public __TabHurok_Base {};

class __TabAtviteli_Base : public TabPage {
public:
    __TabAtviteli_Base();
};

class TabAtviteli : public __TabAtviteli_Base {};

class __TabVonali_Base : public TabPage {
public:
    __TabVonali_Base();
};

class TabVonali : public __TabVonali_Base {};

class __TabTavolvegi_Base : public TabPage {
public:
    __TabTavolvegi_Base();
};

class TabTavolvegi : public __TabTavolvegi_Base {};

class __TabKozelvegi_Base : public TabPage {
public:
    __TabKozelvegi_Base();
};

class TabKozelvegi : public __TabKozelvegi_Base {};

class __TabReflexios_Base : public TabPage {
public:
    __TabReflexios_Base();
};

class TabReflexios : public __TabReflexios_Base {};

class __TabVonaliImp_Base : public TabPage {
public:
    __TabVonaliImp_Base();
};

class TabVonaliImp : public __TabVonaliImp_Base {};

class __TabJelzaj_Base : public TabPage {
public:
    __TabJelzaj_Base();
};

class TabJelzaj : public __TabJelzaj_Base {};

class __TabJelzajathallas_Base : public TabPage {
public:
    __TabJelzajathallas_Base();
};

class TabJelzajathallas : public __TabJelzajathallas_Base {};

class __TabLezaro_Base : public TabPage {
public:
    __TabLezaro_Base();
};

// Clicking its check box, ticked or cleared, always leaves "75" selected.
class TabLezaro : public __TabLezaro_Base {
protected:
    bool KindCheckClicked(WEventData& data) override;
};
