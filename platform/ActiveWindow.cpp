#include "platform/ActiveWindow.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "platform/FormWindow.h"
#include "platform/WForm.h"

namespace {

QPointer<QWidget>& Noted()
{
    static QPointer<QWidget> window;
    return window;
}

// Hidden, a window is one that has closed or waits for its deferred
// deletion; minimised, one the user has put away.
bool Shown(const QWidget* window)
{
    return window && window->isVisible() && !window->isMinimized();
}

}  // namespace

void NoteActiveWindow(QWidget* widget)
{
    if (widget) Noted() = widget->window();
}

QWidget* ActiveProgramWindow()
{
    if (QWidget* active = QApplication::activeWindow(); Shown(active)) return active;
    QWidget* noted = Noted();
    return Shown(noted) ? noted : nullptr;
}

QWidget* OwnerWindow()
{
    if (QWidget* active = ActiveProgramWindow()) return active;
    WForm* main = WForm::MainWindow();
    return main && main->IsVisible() ? main->Widget() : nullptr;
}

WForm* ActiveForm()
{
    auto* window = dynamic_cast<FormWidget*>(ActiveProgramWindow());
    return window ? window->Form() : nullptr;
}

void ReturnActivation(QWidget* window)
{
    if (!Shown(window)) return;
    // A box opened before the server has confirmed the activation finds
    // this window all the same.
    NoteActiveWindow(window);
    window->raise();
    window->activateWindow();
}
