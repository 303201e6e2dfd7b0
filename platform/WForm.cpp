/*
 * Builds a form's toolkit window from a dialog template and converts template dialog units to
 * pixels through base units taken from the form font. CreateWindow makes a FormWidget that holds a
 * vertical layout and a ClientArea, creates one widget per template item keyed by item id, applies
 * the font and layout, adds the form to the live list and fires CreateEvent. The Window struct
 * exists only between creation and DestroyWindow or the destructor, while the lazily made
 * FormAttributes outlast it. Every form shares a module-wide list of live forms and a main-window
 * pointer, and DestroyWindow uses that list to take owned forms down first.
 */
#include "platform/WForm.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/EventDispatch.h"
#include "platform/FormWindow.h"
#include "platform/WQtText.h"
#include "platform/WControls.h"
#include "platform/WFont.h"
#include "platform/WImages.h"
#include "platform/WMenu.h"
#include "platform/WResources.h"
#include "platform/WTestTemplates.h"

namespace {

// A function-local static exists on first use, so any form's constructor or destructor can reach
// it whatever the order of static initialisation.
std::vector<WForm*>& Live()
{
    static std::vector<WForm*> forms;
    return forms;
}

// Set only by SetMainWindow, and cleared by the destructor of the form it names, not by
// DestroyWindow.
WForm* mainWindow = nullptr;

bool Has(WStyleBits style, WStyleBits flag)
{
    return (style & flag) != 0;
}

// Modal forms become toolkit dialogs and the others plain windows. CustomizeWindowHint limits the
// frame to the title and buttons whose style bits are set: Caption plus SysMenu, for example,
// gives a title bar with a close button but no minimise or maximise button.
Qt::WindowFlags WindowFlagsOf(WStyleBits style, bool modal)
{
    Qt::WindowFlags flags = (modal ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint;
    if (Has(style, WStyle::Caption)) flags |= Qt::WindowTitleHint;
    if (Has(style, WStyle::SysMenu)) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (Has(style, WStyle::MinimizeBox)) flags |= Qt::WindowMinimizeButtonHint;
    if (Has(style, WStyle::MaximizeBox)) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

}  // namespace

WForm::WForm() = default;

WForm::~WForm()
{
    // The derived parts are gone: no handler may run any more.
    CreateEvent.DisconnectAll();
    CloseEvent.DisconnectAll();
    DestroyEvent.DisconnectAll();
    MouseMoveEvent.DisconnectAll();
    KeyDownEvent.DisconnectAll();
    // Unlike DestroyWindow, this path fires no DestroyEvent and leaves owned forms alone; it only
    // drops the form from the live list and disposes the widgets under the active dispatch scope.
    if (mainWindow == this) mainWindow = nullptr;
    if (window_) {
        std::erase(Live(), this);
        window_->Dispose(EventDispatchScope::Active());
        window_.reset();
    }
}

// Forms that never had a window or a setter keep a null pointer, and getters such as Name and
// FontDescription fall back to statics rather than allocating.
WForm::FormAttributes& WForm::Attributes()
{
    if (!attributes_) attributes_ = std::make_unique<FormAttributes>();
    return *attributes_;
}

const WString& WForm::Name() const
{
    static const WString none;
    return attributes_ ? attributes_->name : none;
}

// Without attributes this gives the same default that FormAttributes starts with, so BaseUnits can
// measure a font before any window exists.
const WString& WForm::FontDescription() const
{
    static const WString standard = DefaultFormFont;
    return attributes_ ? attributes_->fontDescription : standard;
}

// Returned by value, so destroying forms while walking the result does not disturb the list being
// walked.
std::vector<WForm*> WForm::LiveForms()
{
    return Live();
}

void WForm::SetMainWindow(WForm* form)
{
    mainWindow = form;
}

WForm* WForm::MainWindow()
{
    return mainWindow;
}

// This is the modeless path; WDialog's int-returning Create hides it.
bool WForm::Create(std::string_view templateName, WForm* owner)
{
    return CreateWindow(templateName, owner, false);
}

bool WForm::CreateWindow(std::string_view templateName, WForm* owner, bool modal)
{
    // A form that already has a window, a missing QApplication or an unknown template each return
    // false before any attribute is touched.
    if (window_ || !QApplication::instance()) return false;
    const WDialogTemplate* dialog = LookUpDialogTemplate(templateName);
    if (!dialog) return false;
    FormAttributes& attributes = Attributes();
    attributes.dialogTemplate = dialog;
    // An owner without a window is dropped, so the new form gets no parent and is not destroyed
    // along with that owner.
    attributes.owner = owner && owner->WindowExists() ? owner : nullptr;
    // A template font replaces the form's current description. An empty one keeps the description
    // already there, which is either the default or one set earlier by SetFont.
    if (!dialog->font.empty()) attributes.fontDescription = WString(dialog->font);
    WForm* const ownerForm = attributes.owner;

    window_ = std::make_unique<Window>();
    Window& w = *window_;
    w.modal = modal;
    // A child page lives in its owner's client area; other forms are windows
    // of their own, kept above their owner.
    const bool child = Has(dialog->style, WStyle::Child) && ownerForm && !modal;
    QWidget* parent = ownerForm ? (child ? ownerForm->ClientWidget() : ownerForm->Widget()) : nullptr;
    // Child forms get plain Qt::Widget flags, so they are not top-level, and the later isWindow
    // checks in ApplyFontAndLayout and Centre treat them as placed by their parent.
    w.widget = new FormWidget(this, parent, child ? Qt::Widget : WindowFlagsOf(dialog->style, modal));
    w.widget->setWindowTitle(ToQString(dialog->caption));
    if (modal) w.widget->setWindowModality(Qt::ApplicationModal);
    // The layout's menu-bar slot later holds the bar from SetMenu above the client area. Zero
    // margins and spacing make the client start at the widget's edge.
    w.layout = new QVBoxLayout(w.widget);
    w.layout->setContentsMargins(0, 0, 0, 0);
    w.layout->setSpacing(0);
    w.client = new ClientArea(this, w.widget);
    w.layout->addWidget(w.client);
    // An item whose id repeats takes over the map entry, so ItemWidget and PlaceItems reach only
    // the later widget.
    for (const WDialogItemTemplate& item : dialog->items) {
        QWidget* widget = CreateItemWidget(item, w.client);
        widget->setMouseTracking(true);
        w.items[item.id] = widget;
    }
    LinkTextBoxLabels(*dialog, w.items);
    // Must run before the move below, because dialog-unit conversion reads window_->units, which
    // ApplyFontAndLayout sets.
    ApplyFontAndLayout();
    w.widget->move(DialogUnitsToPixelsX(dialog->x), DialogUnitsToPixelsY(dialog->y));
    // The form joins the live list before CreateEvent fires, so its handlers already find it in
    // LiveForms.
    Live().push_back(this);

    WEventData data;
    data.source = this;
    CreateEvent.Fire(data);
    // A template marked visible shows itself once its create handlers ran.
    if (WindowExists() && Has(dialog->style, WStyle::Visible)) Show();
    // A create handler may destroy the window; Create then reports false even though the template
    // existed.
    return WindowExists();
}

// Base units are measured from the actual QFont, so every later dialog-unit conversion on this
// window follows the font. PlaceItems runs with followResize false and puts every item at its
// plain template rectangle.
void WForm::ApplyFontAndLayout()
{
    if (!window_ || !window_->widget) return;
    Window& w = *window_;
    const QFont font = WFont(FontDescription()).ToQFont();
    w.widget->setFont(font);
    w.units = BaseUnitsOf(font);
    const WDialogTemplate* dialog = Template();
    if (!dialog) return;
    PlaceItems(false);
    const QSize client(DialogUnitsToPixelsX(dialog->cx), DialogUnitsToPixelsY(dialog->cy));
    // A resizable window, and a child form whose parent places it (a tab page
    // sized to its display area), take the size they are given; the others
    // keep their template's.
    if (Has(dialog->style, WStyle::SizingBorder) || !w.widget->isWindow()) {
        w.layout->setSizeConstraint(QLayout::SetDefaultConstraint);
        w.client->setMinimumSize(0, 0);
        w.client->resize(client);
        const int menuHeight = w.menuBar ? w.menuBar->sizeHint().height() : 0;
        // The menu bar's height is added so the client keeps its template size below the menu.
        w.widget->resize(client.width(), client.height() + menuHeight);
    } else {
        // A fixed window pins the client, and SetFixedSize makes the outer widget follow the
        // layout's size hint, menu bar included, so the user cannot resize it.
        w.client->setFixedSize(client);
        w.layout->setSizeConstraint(QLayout::SetFixedSize);
    }
    // Applies the constraint and sizes now instead of on a later event pass.
    w.layout->activate();
}

// Items missing from the map are skipped. With followResize true, only items with nonzero shares
// move, and dx and dy stay zero for a form without a sizing border.
void WForm::PlaceItems(bool followResize)
{
    const WDialogTemplate* dialog = Template();
    if (!window_ || !window_->client || !dialog) return;
    Window& w = *window_;
    // The client area's change from the template's size; only a resizable
    // form changes size.
    const bool resizes = followResize && Has(dialog->style, WStyle::SizingBorder);
    // The client's growth in pixels over its template size; negative when the client is smaller.
    const int dx = resizes ? w.client->width() - DialogUnitsToPixelsX(dialog->cx) : 0;
    const int dy = resizes ? w.client->height() - DialogUnitsToPixelsY(dialog->cy) : 0;
    for (const WDialogItemTemplate& item : dialog->items) {
        if (followResize && item.shares.IsZero()) continue;
        const auto it = w.items.find(item.id);
        if (it == w.items.end() || !it->second) continue;
        int height = DialogUnitsToPixelsY(item.cy);
        // A drop-down list's template height includes its opened list.
        if (auto* combo = qobject_cast<QComboBox*>(it->second)) height = combo->sizeHint().height();
        QRect rect(DialogUnitsToPixelsX(item.x), DialogUnitsToPixelsY(item.y), DialogUnitsToPixelsX(item.cx), height);
        // Shares are percentages of the change. For example, with a client 40 pixels wider than
        // its template, shares x 0 and cx 50 keep the left edge and widen the item by
        // MulDiv(40,50,100)=20, while x 100 and cx 0 move it 40 right at the same width. Width and
        // height never go below zero.
        rect.translate(MulDiv(dx, item.shares.x, 100), MulDiv(dy, item.shares.y, 100));
        rect.setWidth(std::max(0, rect.width() + MulDiv(dx, item.shares.cx, 100)));
        rect.setHeight(std::max(0, rect.height() + MulDiv(dy, item.shares.cy, 100)));
        it->second->setGeometry(rect);
    }
}

// Items without shares keep the place that the last full placement gave them.
void WForm::FollowResize()
{
    PlaceItems(true);
}

bool WForm::WindowExists() const
{
    return window_ && window_->widget;
}

// The destroying flag stops re-entry from handlers or from owned forms that reach back here; a
// second call during teardown returns false.
bool WForm::DestroyWindow()
{
    if (!window_ || window_->destroying) return false;
    window_->destroying = true;
    // Owned windows go first, as their owner takes them with it.
    const std::vector<WForm*> forms = Live();
    // The snapshot is walked newest first, so later owned forms go before earlier ones. Each
    // recursive call removes its own entry from the live list without touching this copy.
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        if ((*it)->Owner() == this && (*it)->window_) (*it)->DestroyWindow();
    WEventData data;
    data.source = this;
    DestroyEvent.Fire(data);
    // A running modal loop of a dialog is told to exit, so it does not outlive the window it runs
    // for.
    if (auto* dialog = dynamic_cast<WDialog*>(this); dialog && dialog->loop_) dialog->loop_->exit(0);
    std::erase(Live(), this);
    // window_ is emptied before disposal, so WindowExists is already false for any code that runs
    // while the widgets go.
    std::unique_ptr<Window> window = std::move(window_);
    window->Dispose(EventDispatchScope::Active());
    // Only the status bar link is dropped; template, owner, menu, name and font stay in the
    // attributes for a later Create.
    if (attributes_) attributes_->statusBar = nullptr;
    return true;
}

void WForm::Close()
{
    WEventData data;
    data.source = this;
    CloseEvent.Fire(data);
}

// The queued call uses the widget as its context, so it is dropped if the widget is deleted first.
// The lambda also checks that the form still has that same widget, since a DestroyWindow and a new
// Create in between would give it another one. It runs Close inside an EventDispatchScope.
void WForm::PostClose()
{
    if (!WindowExists()) return;
    QPointer<FormWidget> widget(window_->widget);
    QMetaObject::invokeMethod(
        widget,
        [this, widget] {
            if (!widget || !WindowExists() || Widget() != widget) return;
            EventDispatchScope scope;
            Close();
        },
        Qt::QueuedConnection);
}

// Runs ApplyOuterSizes after show, because the frame size it subtracts is known once the window is
// on screen; any pending SetOuterRect is replayed then.
void WForm::Show()
{
    if (!WindowExists()) return;
    window_->widget->show();
    ApplyOuterSizes();
}

void WForm::Hide()
{
    if (WindowExists()) window_->widget->hide();
}

bool WForm::IsVisible() const
{
    return WindowExists() && window_->widget->isVisible();
}

void WForm::Activate()
{
    if (!WindowExists()) return;
    window_->widget->show();
    window_->widget->raise();
    window_->widget->activateWindow();
}

// Clears only the minimised bit, so a window that was maximised before it was minimised comes back
// maximised.
void WForm::Restore()
{
    if (!WindowExists()) return;
    QWidget* widget = window_->widget;
    widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
}

bool WForm::IsMinimized() const
{
    return WindowExists() && window_->widget->isMinimized();
}

// Activating the layout first gives the widget the size of its contents before its frame is
// centred.
void WForm::Centre()
{
    if (!WindowExists()) return;
    QWidget* widget = window_->widget;
    widget->layout()->activate();
    QRect area;
    if (!widget->isWindow()) {
        // A child: over its parent, in the parent's coordinates.
        if (QWidget* parent = widget->parentWidget()) {
            QRect frame = widget->geometry();
            frame.moveCenter(parent->rect().center());
            widget->move(frame.topLeft());
        }
        return;
    }
    // The centring area is a visible owner's frame, or else the available geometry of the widget's
    // screen, falling back to the primary screen. An empty area leaves the window where it is.
    if (WForm* owner = Owner(); owner && owner->IsVisible()) {
        area = owner->Widget()->frameGeometry();
    } else {
        const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
        if (screen) area = screen->availableGeometry();
    }
    if (area.isEmpty()) return;
    QRect frame = widget->frameGeometry();
    frame.moveCenter(area.center());
    widget->move(frame.topLeft());
}

void WForm::ShowNormal()
{
    if (WindowExists()) window_->widget->showNormal();
}

// Right and bottom are left plus width and top plus height, one past the last pixel; a 300-wide
// frame at x 10 gives left 10 and right 310.
WRect WForm::OuterRect() const
{
    if (!WindowExists()) return WRect{};
    const QRect frame = window_->widget->frameGeometry();
    return WRect{frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
}

// The widget size is the outer size minus the frame's extra. For example, a frame that adds 16 by
// 39 with a rect of 400 by 300 gives 384 by 261.
void WForm::SetOuterRect(const WRect& rect)
{
    if (!WindowExists()) return;
    QWidget* widget = window_->widget;
    // The frame's own share of the outer size, as the window system draws
    // it; known once the window is on screen.
    const QSize frameExtra = widget->frameGeometry().size() - widget->size();
    widget->move(rect.left, rect.top);
    widget->resize(std::max(0, rect.Width() - frameExtra.width()), std::max(0, rect.Height() - frameExtra.height()));
    // While hidden, the frame extra may not yet be known, so the rect is kept and ApplyOuterSizes
    // applies it again after Show.
    window_->outerPending = !widget->isVisible();
    window_->pendingOuter = rect;
}

void WForm::SetMinimumTrackingSize(int width, int height)
{
    if (!WindowExists()) return;  // a new window starts without one
    window_->minimumTracking = WSize{width, height};
    ApplyOuterSizes();
}

// Turns the outer minimum into a widget minimum by taking off the frame's share; when both minimum
// sizes are zero the widget's minimum is left as it is. Replaying the pending rect does not
// repeat, because SetOuterRect clears outerPending once the widget is visible.
void WForm::ApplyOuterSizes()
{
    if (!WindowExists()) return;
    QWidget* widget = window_->widget;
    const QSize frameExtra = widget->frameGeometry().size() - widget->size();
    const WSize minimum = window_->minimumTracking;
    if (minimum.cx > 0 || minimum.cy > 0)
        widget->setMinimumSize(std::max(0, minimum.cx - frameExtra.width()),
                               std::max(0, minimum.cy - frameExtra.height()));
    if (window_->outerPending && widget->isVisible()) SetOuterRect(window_->pendingOuter);
}

// Any overlap with a screen's full geometry counts, even a single pixel; an empty rect intersects
// nothing and gives false.
bool WForm::IsOnAnyScreen(const WRect& rect)
{
    const QRect area(rect.left, rect.top, rect.Width(), rect.Height());
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().intersects(area)) return true;
    return false;
}

void WForm::SetCaption(const WString& caption)
{
    if (WindowExists()) window_->widget->setWindowTitle(ToQString(caption));
}

WString WForm::Caption() const
{
    if (!WindowExists()) return WString();
    return FromQString(window_->widget->windowTitle());
}

// An id without an image path leaves the current icon in place.
void WForm::SetIconResource(int iconResourceId)
{
    if (!WindowExists()) return;
    const std::string_view path = ImageResourcePath(WResourceType::Icon, iconResourceId);
    if (path.empty()) return;
    window_->widget->setWindowIcon(QIcon(ToQString(path)));
}

// The early return applies only when there is a window. Without one the description is still
// stored, and the next CreateWindow uses it unless the template names its own font.
void WForm::SetFont(const WString& description)
{
    if (WindowExists() && description == FontDescription()) return;
    Attributes().fontDescription = description;
    ApplyFontAndLayout();
}

void WForm::SetMenu(WMenu* menu)
{
    // The menu is stored even without a window, but only a call made while the window exists
    // builds a bar from it.
    Attributes().menu = menu;
    if (!WindowExists()) return;
    Window& w = *window_;
    // The old bar is deleted and a new one filled with the menu's own QAction objects, not copies.
    // It is kept non-native so it stays inside the window, and the layout is redone for its
    // height.
    delete w.menuBar;
    w.menuBar = nullptr;
    if (menu && menu->ToQMenu()) {
        w.menuBar = new QMenuBar(w.widget);
        w.menuBar->setNativeMenuBar(false);
        w.menuBar->addActions(menu->ToQMenu()->actions());
        w.menuBar->show();
    }
    w.layout->setMenuBar(w.menuBar);
    ApplyFontAndLayout();
}

// Keys are parsed as portable text, and entries that parse to nothing are skipped. The menu is
// looked up at each key press, so a later SetMenu takes effect, and a command id with no item in
// that menu does nothing.
bool WForm::LoadAccelerators(std::string_view tableName)
{
    if (!WindowExists()) return false;
    const WAcceleratorTable* table = LookUpAcceleratorTable(tableName);
    if (!table) return false;
    for (const WAcceleratorTemplate& entry : table->entries) {
        const QKeySequence keys = QKeySequence::fromString(ToQString(entry.key), QKeySequence::PortableText);
        if (keys.isEmpty()) continue;
        auto* shortcut = new QShortcut(keys, window_->widget);
        shortcut->setContext(Qt::WindowShortcut);
        const int command = entry.commandId;
        QObject::connect(shortcut, &QShortcut::activated, shortcut, [this, command] {
            WMenu* menu = Menu();
            if (!menu) return;
            if (WMenuItem* item = menu->FindItem(command)) {
                EventDispatchScope scope;
                item->Activate();
            }
        });
        window_->shortcuts.push_back(shortcut);
    }
    return true;
}

namespace {

// The widget's descendants that the Tab key stops at, in their keyboard order.
std::vector<QWidget*> TabStopsInside(QWidget* widget)
{
    // Walks the focus chain from the widget back round to itself and keeps only descendants that
    // accept Tab focus.
    std::vector<QWidget*> stops;
    for (QWidget* next = widget->nextInFocusChain(); next && next != widget; next = next->nextInFocusChain())
        if (widget->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus)) stops.push_back(next);
    return stops;
}

}  // namespace

// Each control is stacked under the one before it, so the first ends up on top. Null controls and
// controls without a widget are skipped without breaking the chain.
void WForm::SetTabOrder(const std::vector<WControl*>& controls)
{
    QWidget* previous = nullptr;
    for (WControl* control : controls) {
        if (!control || !control->Widget()) continue;
        QWidget* widget = control->Widget();
        if (previous) {
            QWidget::setTabOrder(previous, widget);
            widget->stackUnder(previous);
        } else {
            widget->raise();
        }
        previous = widget;
        // The control's own child forms (a tab control's pages) come next,
        // before the following control.
        for (QWidget* inside : TabStopsInside(widget)) {
            QWidget::setTabOrder(previous, inside);
            previous = inside;
        }
    }
    // The status bar is placed again after the controls were restacked.
    if (window_ && window_->client) window_->client->PlaceStatusBar();
}

// With a window, the units cached by ApplyFontAndLayout are used, so they follow SetFont only once
// it has reapplied the layout.
DialogBaseUnits WForm::BaseUnits() const
{
    if (window_) return window_->units;
    // Font metrics need the toolkit; before it runs, those of a Windows dialog.
    if (!QGuiApplication::instance()) return DialogBaseUnits{WindowsDialogBaseUnitX, WindowsDialogBaseUnitY};
    return BaseUnitsOf(WFont(FontDescription()).ToQFont());
}

// Scales the units by the base unit over the dialog units per base unit; it also works before a
// window exists, through BaseUnits' fallbacks.
int WForm::DialogUnitsToPixelsX(int units) const
{
    return MulDiv(units, BaseUnits().x, DialogUnitsPerBaseUnitX);
}

int WForm::DialogUnitsToPixelsY(int units) const
{
    return MulDiv(units, BaseUnits().y, DialogUnitsPerBaseUnitY);
}

QWidget* WForm::Widget() const
{
    return window_ ? window_->widget.data() : nullptr;
}

QWidget* WForm::ClientWidget() const
{
    return window_ ? window_->client.data() : nullptr;
}

WRect WForm::ClientRect() const
{
    const QWidget* client = ClientWidget();
    return client ? WRect{0, 0, client->width(), client->height()} : WRect{};
}

// Null without a window or for an id that is not in the map.
QWidget* WForm::ItemWidget(int itemId) const
{
    if (!window_) return nullptr;
    const auto it = window_->items.find(itemId);
    return it == window_->items.end() ? nullptr : it->second.data();
}

// Nothing happens without a window, and the bar is not remembered for a later one.
void WForm::AttachStatusBar(QStatusBar* bar)
{
    if (window_ && window_->client) window_->client->SetStatusBar(bar);
}
