/*
 * Destroys a form's window; when that succeeds on the main window, posts quit code 0.
 */
#include "common/FormClose.h"

#include "common/MainWindow.h"
#include "platform/WExeApplication.h"
#include "platform/WForm.h"

bool DestroyFormWindow(WForm& form)
{
    const bool destroyed = form.DestroyWindow();
    if (destroyed && &form == MainWindowForm()) WExeApplication::PostQuitMessage(0);
    return true;
}
