// The resource data of each window, looked up by ResourceTables.cpp. Each
// accessor returns a function-local object, so a lookup is safe at any time.
#pragma once

#include "platform/WResources.h"

const WDialogTemplate& MainFormTemplate();
const WMenuTemplate& MainFormMenu();
const WAcceleratorTable& MainFormAccelerators();
const WMenuTemplate& MainFormPopup();

const WDialogTemplate& AboutTemplate();
const WDialogTemplate& LogTemplate();
const WDialogTemplate& SerialWaitTemplate();
const WDialogTemplate& RecordTemplate();

const WDialogTemplate& StandardTemplate();
const WMenuTemplate& StandardMenu();
const WAcceleratorTable& StandardAccelerators();
const WDialogTemplate& PasswordTemplate();
const WDialogTemplate& NameWarningTemplate();
// The parameter editor's tab pages, in tab order.
const WDialogTemplate& TabSzigEllTemplate();
const WDialogTemplate& TabHurokTemplate();
const WDialogTemplate& TabAtviteliTemplate();
const WDialogTemplate& TabVonaliTemplate();
const WDialogTemplate& TabTavolvegiTemplate();
const WDialogTemplate& TabKozelvegiTemplate();
const WDialogTemplate& TabReflexiosTemplate();
const WDialogTemplate& TabVonaliImpTemplate();
const WDialogTemplate& TabJelzajTemplate();
const WDialogTemplate& TabJelzajathallasTemplate();
const WDialogTemplate& TabLezaroTemplate();
const WDialogTemplate& DiagramTemplate();
