#include "platform/tests/RealModal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// Long enough for a window the driver ended to have closed, however busy the
// machine; a closed window never trips it, only one the driver left open.
constexpr int LeftOpenCheckMs = 500;

void CloseWindow(QWidget& window)
{
    if (auto* dialog = qobject_cast<QDialog*>(&window)) dialog->reject();
    else window.close();
}

}  // namespace

void DriveNextModal(std::function<void(QWidget&)> driver)
{
    QTimer::singleShot(0, [driver = std::move(driver)] {
        QWidget* shown = QApplication::activeModalWidget();
        if (!shown) {
            ADD_FAILURE() << "no modal window on the screen";
            return;
        }
        QPointer<QWidget> window(shown);
        driver(*shown);
        // Only this window: one the test opens later is none of its business.
        QTimer::singleShot(LeftOpenCheckMs, [window] {
            if (!window || !window->isVisible()) return;
            ADD_FAILURE() << "still open: " << window->windowTitle().toStdString();
            // A question of the window's own goes first, then the window.
            while (QWidget* top = QApplication::activeModalWidget()) {
                const bool last = top == window;
                CloseWindow(*top);
                if (last || QApplication::activeModalWidget() == top) break;
            }
        });
    });
}
