/*
 * Destroys a form's window; when that form is the main window, it also posts the quit message that
 * ends the message loop.
 */
#include "app/GeneratedHandlers.h"

#include "app/Globals.h"
#include "app/MainForm.h"
#include "platform/WExeApplication.h"
#include "platform/WForm.h"

bool DestroyFormWindow(WForm& form)
{
    const bool destroyed = form.DestroyWindow();
    if (destroyed && &form == static_cast<WForm*>(TheMainWindow)) WExeApplication::PostQuitMessage(0);
    return true;
}
