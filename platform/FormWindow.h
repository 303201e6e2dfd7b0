// The toolkit side of a form's window: the top-level widget, its client area
// with the template's item widgets, the menu bar and the accelerators.
#pragma once

#include <QPointer>
#include <QWidget>
#include <map>
#include <vector>

#include "platform/WForm.h"
#include "platform/WResources.h"

class QMenuBar;
class QShortcut;
class QStatusBar;
class QVBoxLayout;

// The horizontal and vertical dialog base units of a font, in
// device-independent pixels: the average width of the 52 letters and the
// font's height.
struct DialogBaseUnits {
    int x = 1;
    int y = 1;
};
constexpr int DialogUnitsPerBaseUnitX = 4;
constexpr int DialogUnitsPerBaseUnitY = 8;
constexpr int WindowsDialogBaseUnitX = 6;   // "8.MS Sans Serif" on a 96-dpi display
constexpr int WindowsDialogBaseUnitY = 13;
DialogBaseUnits BaseUnitsOf(const QFont& font);
// number * numerator / denominator rounded half away from zero, as Windows' MulDiv.
int MulDiv(int number, int numerator, int denominator);

// The top-level widget. Its close box asks the form (CloseEvent) and does
// nothing else; keys no control took go to the form's KeyDownEvent. As a
// window made active it is noted as the one the user is in (ActiveWindow.h).
// Assistive technology announces it as a frame or a dialog (WindowRoles.h).
class FormWidget : public QWidget {
public:
    FormWidget(WForm* form, QWidget* parent, Qt::WindowFlags flags);
    void Detach() { form_ = nullptr; }
    WForm* Form() const { return form_; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    WForm* form_;
};

// The client area: the mouse over it where no control is fires the form's
// MouseMoveEvent; the status bar stays at its bottom.
class ClientArea : public QWidget {
public:
    ClientArea(WForm* form, QWidget* parent);
    void Detach() { form_ = nullptr; }
    void SetStatusBar(QStatusBar* bar);
    void PlaceStatusBar();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    WForm* form_;
    QPointer<QStatusBar> statusBar_;
};

struct WForm::Window {
    QPointer<FormWidget> widget;
    QPointer<ClientArea> client;
    QVBoxLayout* layout = nullptr;
    QPointer<QMenuBar> menuBar;
    std::map<int, QPointer<QWidget>> items;
    std::vector<QPointer<QShortcut>> shortcuts;
    DialogBaseUnits units;
    bool modal = false;
    bool destroying = false;
    WSize minimumTracking;
    WRect pendingOuter;  // the outer rectangle asked for while hidden
    bool outerPending = false;

    ~Window();
    // Deletes the widgets now, or through the toolkit's deferred deletion
    // while a handler still runs inside one of them.
    void Dispose(bool deferred);
};

// Builds the widget of one template item as a child of the client area.
QWidget* CreateItemWidget(const WDialogItemTemplate& item, QWidget* client);
// Gives each text box the label the template places before it (on its line
// to its left, else above it), whose text then names the box for assistive
// technology, whatever the program sets it to.
void LinkTextBoxLabels(const WDialogTemplate& dialog, const std::map<int, QPointer<QWidget>>& items);
