/*
 * Builds the toolkit widgets of a form from its dialog template and routes the top-level window's
 * events to the form. CreateItemWidget picks one creator per item class, each turning style bits
 * into widget settings, then applies the tab stop, hidden and disabled bits to all of them alike.
 * FormWidget is the top-level window: it notes activation, defers closing to the form, and maps
 * Enter and Escape onto buttons and Close. ClientArea holds the items, fires mouse moves over
 * empty space and keeps the status bar at its bottom. WForm::Window owns the widget tree and
 * deletes it either at once or through deferred deletion.
 */
#include "platform/FormWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/ActiveWindow.h"
#include "platform/ControlRoles.h"
#include "platform/EventDispatch.h"
#include "platform/LineEntry.h"
#include "platform/PasswordEcho.h"
#include "platform/PlainTextEntry.h"
#include "platform/TabControlWidget.h"
#include "platform/TreeModel.h"
#include "platform/WQtText.h"
#include "platform/VirtualKeys.h"
#include "platform/WResources.h"
#include "platform/WindowRoles.h"

namespace {

constexpr int IconButtonImageSize = 32;
constexpr char PasswordEchoCharacter = '*';
constexpr int LettersInAlphabet = 26;
constexpr QStringView AverageWidthSample = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

bool Has(WStyleBits style, WStyleBits flag)
{
    // Any shared bit counts, so a mask of several flags matches when the style has even one of
    // them.
    return (style & flag) != 0;
}

Qt::Alignment HorizontalAlignment(WStyleBits style)
{
    // Center is checked before Right, so a style with both is centred.
    if (Has(style, WStyle::Center)) return Qt::AlignHCenter;
    if (Has(style, WStyle::Right)) return Qt::AlignRight;
    return Qt::AlignLeft;
}

QWidget* CreateButton(const WDialogItemTemplate& item, QWidget* client)
{
    // Only the auto check box style becomes a QCheckBox; every other button is a push button.
    if (Has(item.style, WStyle::AutoCheckBox)) {
        auto* check = new QCheckBox(ToQString(item.text), client);
        AnnounceCheckBox(check);
        return check;
    }
    auto* button = new QPushButton(ToQString(item.text), client);
    if (Has(item.style, WStyle::Icon)) {
        // An icon button shows its image alone: the template text is dropped and the icon size set
        // to 32 by 32.
        button->setText(QString());
        button->setIconSize(QSize(IconButtonImageSize, IconButtonImageSize));
    }
    // Without auto-default, a focused push button does not become the default;
    // FormWidget::keyPressEvent decides what Enter presses.
    button->setAutoDefault(false);
    return button;
}

QWidget* CreateStatic(const WDialogItemTemplate& item, QWidget* client)
{
    auto* label = new QLabel(client);
    label->setTextFormat(Qt::PlainText);
    // A bitmap static keeps no text and sits at the top left.
    if (Has(item.style, WStyle::Bitmap)) {
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    label->setText(ToQString(item.text));
    label->setWordWrap(!Has(item.style, WStyle::NoWordWrap));
    label->setAlignment(HorizontalAlignment(item.style) | Qt::AlignTop);
    return label;
}

QWidget* CreateEdit(const WDialogItemTemplate& item, QWidget* client)
{
    const bool readOnly = Has(item.style, WStyle::ReadOnly);
    if (Has(item.style, WStyle::MultiLine)) {
        auto* edit = new PlainTextEntry(client);
        edit->setReadOnly(readOnly);
        edit->setTabChangesFocus(true);
        edit->setVerticalScrollBarPolicy(Has(item.style, WStyle::VScroll) ? Qt::ScrollBarAsNeeded
                                                                           : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(Has(item.style, WStyle::HScroll) ? Qt::ScrollBarAsNeeded
                                                                             : Qt::ScrollBarAlwaysOff);
        // Lines wrap at the widget width only when neither horizontal scrolling style is set.
        const bool wraps = !Has(item.style, WStyle::HScroll) && !Has(item.style, WStyle::AutoHScroll);
        edit->setLineWrapMode(wraps ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        if (!Has(item.style, WStyle::Border)) edit->setFrameShape(QFrame::NoFrame);
        edit->setPlainText(ToQString(item.text));
        return edit;
    }
    auto* edit = new LineEntry(ToQString(item.text), client);
    edit->setReadOnly(readOnly);
    edit->setFrame(Has(item.style, WStyle::Border));
    edit->setAlignment(HorizontalAlignment(item.style) | Qt::AlignVCenter);
    if (Has(item.style, WStyle::Password)) SetPasswordEcho(edit, PasswordEchoCharacter);
    return edit;
}

QWidget* CreateCombo(const WDialogItemTemplate&, QWidget* client)
{
    // Only the drop-down list: no edit field.
    auto* combo = new QComboBox(client);
    combo->setEditable(false);
    return combo;
}

QWidget* CreateTabControl(const WDialogItemTemplate& item, QWidget* client)
{
    auto* tabs = new TabControlWidget(client, Has(item.style, WStyle::MultiLineTabs));
    AnnounceTabControl(tabs);
    return tabs;
}

// The rich edit control: rich text that only the program writes; the user
// reads, selects and copies it.
QWidget* CreateRichEdit(const WDialogItemTemplate& item, QWidget* client)
{
    auto* edit = new QTextEdit(client);
    edit->setReadOnly(Has(item.style, WStyle::ReadOnly));
    edit->setUndoRedoEnabled(false);
    // Pasted or dropped rich text goes in as plain text.
    edit->setAcceptRichText(false);
    edit->setTabChangesFocus(true);
    // Without VScroll there is no vertical bar; VScroll together with DisableNoScroll keeps the
    // bar even when nothing scrolls; VScroll alone shows it as needed.
    edit->setVerticalScrollBarPolicy(!Has(item.style, WStyle::VScroll)       ? Qt::ScrollBarAlwaysOff
                                     : Has(item.style, WStyle::DisableNoScroll) ? Qt::ScrollBarAlwaysOn
                                                                                : Qt::ScrollBarAsNeeded);
    edit->setHorizontalScrollBarPolicy(Has(item.style, WStyle::HScroll) ? Qt::ScrollBarAsNeeded
                                                                         : Qt::ScrollBarAlwaysOff);
    edit->setLineWrapMode(Has(item.style, WStyle::HScroll) ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    if (!Has(item.style, WStyle::Border)) edit->setFrameShape(QFrame::NoFrame);
    else edit->setFrameShadow(QFrame::Sunken);
    // The program's texts run left to right: no paragraph needs its
    // direction guessed from its characters at every layout.
    QTextOption option = edit->document()->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    edit->document()->setDefaultTextOption(option);
    return edit;
}

QWidget* CreateTree(const WDialogItemTemplate& item, QWidget* client)
{
    auto* tree = new QTreeView(client);
    // The model is parented to the view, so it is deleted along with it.
    tree->setModel(new TreeModel(tree));
    tree->setHeaderHidden(true);
    // The root shows expansion decorations when either LinesAtRoot or HasButtons is set.
    tree->setRootIsDecorated(Has(item.style, WStyle::LinesAtRoot) || Has(item.style, WStyle::HasButtons));
    tree->setItemsExpandable(true);
    tree->setExpandsOnDoubleClick(true);
    tree->setSortingEnabled(false);
    // Every node is one line with its images, as in the native control; with
    // uniform rows the view lays out thousands of nodes without measuring each.
    tree->setUniformRowHeights(true);
    return tree;
}

QWidget* CreateList(const WDialogItemTemplate& item, QWidget* client)
{
    auto* list = new QListWidget(client);
    list->setSortingEnabled(false);
    if (!Has(item.style, WStyle::Border)) list->setFrameShape(QFrame::NoFrame);
    list->setVerticalScrollBarPolicy(Has(item.style, WStyle::VScroll) ? Qt::ScrollBarAsNeeded
                                                                       : Qt::ScrollBarAlwaysOff);
    return list;
}

}  // namespace

int MulDiv(int number, int numerator, int denominator)
{
    // A zero denominator yields -1 and never reaches the division.
    if (denominator == 0) return -1;
    // The product is taken in 64 bits, so number times numerator cannot overflow before the
    // division.
    const long long product = static_cast<long long>(number) * numerator;
    const long long half = std::abs(static_cast<long long>(denominator)) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    // Rounds half away from zero on the magnitude and then restores the sign: MulDiv(7, 1, 2)
    // gives 4 and MulDiv(-7, 1, 2) gives -4.
    const long long magnitude = (std::abs(product) + half) / std::abs(static_cast<long long>(denominator));
    return static_cast<int>(negative ? -magnitude : magnitude);
}

DialogBaseUnits BaseUnitsOf(const QFont& font)
{
    const QFontMetrics metrics(font);
    DialogBaseUnits units;
    // As Windows averages: the extent of the 52 letters over 26, halved and rounded.
    units.x = (metrics.horizontalAdvance(AverageWidthSample.toString()) / LettersInAlphabet + 1) / 2;
    units.y = metrics.height();
    // A font that measures as zero still yields units of at least 1, so neither unit is ever zero.
    if (units.x < 1) units.x = 1;
    if (units.y < 1) units.y = 1;
    return units;
}

FormWidget::FormWidget(WForm* form, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), form_(form)
{
    AnnounceFormWindow(this);
}

void FormWidget::changeEvent(QEvent* event)
{
    // The window is noted each time it becomes active, so ActiveProgramWindow can fall back on it
    // while the window system has not yet confirmed an activation.
    if (event->type() == QEvent::ActivationChange && isWindow() && isActiveWindow()) NoteActiveWindow(this);
    QWidget::changeEvent(event);
}

void FormWidget::closeEvent(QCloseEvent* event)
{
    // The close box only asks: the form's handlers decide. They may destroy
    // this very widget, so they run once the toolkit has left its event.
    event->ignore();
    // The QPointer lets the queued call see whether the widget was deleted in between; because the
    // widget is also the timer's context, its deletion drops the call.
    QPointer<FormWidget> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->form_) {
            EventDispatchScope scope;
            self->form_->Close();
        }
    });
}

void FormWidget::keyPressEvent(QKeyEvent* event)
{
    if (!form_) return QWidget::keyPressEvent(event);
    EventDispatchScope scope;
    WEventData data;
    data.source = form_;
    data.keyCode = VirtualKeyOf(event->key());
    // A handler that takes the key stops everything below it, Enter and Escape included.
    if (form_->KeyDownEvent.Fire(data)) return;
    // Enter presses the focused push button, as space does; elsewhere it
    // clicks the form's default button, as long as that takes input. The
    // keypad's Enter comes with the keypad modifier.
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                       (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter) {
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        // The focused button must belong to this window, so a button focused in another window is
        // never pressed from here.
        if (focused && isAncestorOf(focused) && focused->isEnabled()) {
            focused->click();
            return;
        }
        // The first enabled, visible default button among all descendants is clicked; default
        // buttons on hidden pages are skipped.
        for (QPushButton* button : findChildren<QPushButton*>())
            if (button->isDefault() && button->isEnabled() && button->isVisible()) {
                button->click();
                return;
            }
    }
    // Escape cancels a modal dialog: the same way as its close box.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && isModal()) form_->Close();
}

ClientArea::ClientArea(WForm* form, QWidget* parent) : QWidget(parent), form_(form)
{
    setMouseTracking(true);
}

void ClientArea::SetStatusBar(QStatusBar* bar)
{
    statusBar_ = bar;
    PlaceStatusBar();
}

void ClientArea::PlaceStatusBar()
{
    if (!statusBar_) return;
    // The bar keeps its preferred height and spans the full width at the bottom; raise keeps it
    // above item widgets that overlap it.
    const int height = statusBar_->sizeHint().height();
    statusBar_->setGeometry(0, this->height() - height, width(), height);
    statusBar_->raise();
}

void ClientArea::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    // Moves over a child widget belong to that child, so the form hears only moves over the bare
    // client area.
    if (form_ && !childAt(position)) {
        EventDispatchScope scope;
        WEventData data;
        data.source = form_;
        data.x = position.x();
        data.y = position.y();
        form_->MouseMoveEvent.Fire(data);
    }
    QWidget::mouseMoveEvent(event);
}

void ClientArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The form rearranges its items first, and the status bar is placed last so that it sits at
    // the new bottom.
    if (form_) form_->FollowResize();
    PlaceStatusBar();
}

WForm::Window::~Window()
{
    Dispose(false);
}

void WForm::Window::Dispose(bool deferred)
{
    // Both widgets are detached first so they stop reaching the form, and every pointer is cleared
    // before anything is deleted.
    if (widget) widget->Detach();
    if (client) client->Detach();
    FormWidget* top = widget;
    widget = nullptr;
    client = nullptr;
    items.clear();
    shortcuts.clear();
    if (!top) return;
    // Inside a handler the top widget is only hidden and handed to deferred deletion; otherwise it
    // is deleted now, taking its children with it.
    if (deferred) {
        top->hide();
        top->deleteLater();
    } else {
        delete top;
    }
}

namespace {

bool IsTextLabel(const WDialogItemTemplate& item)
{
    // Bitmap statics show no text, so they never serve as labels.
    return item.className == WItemClass::Static && !Has(item.style, WStyle::Bitmap);
}

// The label before the box in reading order: the nearest one ending left of
// the box's middle on an overlapping line, else the nearest one above it in
// an overlapping column. Null without one.
const WDialogItemTemplate* LabelBefore(const WDialogTemplate& dialog, const WDialogItemTemplate& box)
{
    const WDialogItemTemplate* left = nullptr;
    const WDialogItemTemplate* above = nullptr;
    for (const WDialogItemTemplate& item : dialog.items) {
        if (!IsTextLabel(item)) continue;
        // The overlaps are strict, so items that only touch share no line: a label at y 10 with cy
        // 8 and a box at y 18 fail the test, since 18 < 18 is false.
        const bool sameLine = item.y < box.y + box.cy && box.y < item.y + item.cy;
        const bool sameColumn = item.x < box.x + box.cx && box.x < item.x + item.cx;
        // A label counts as left of the box when it starts left of it and ends by the box's
        // middle: for a box at x 100 with cx 80, the label must end at 140 or sooner.
        if (sameLine && item.x < box.x && item.x + item.cx <= box.x + box.cx / 2) {
            // Among the candidates, the one whose edge is nearest the box wins.
            if (!left || item.x + item.cx > left->x + left->cx) left = &item;
        } else if (sameColumn && item.y + item.cy <= box.y) {
            if (!above || item.y + item.cy > above->y + above->cy) above = &item;
        }
    }
    // A label on the same line wins over one above.
    return left ? left : above;
}

}  // namespace

void LinkTextBoxLabels(const WDialogTemplate& dialog, const std::map<int, QPointer<QWidget>>& items)
{
    // Only edit items get buddies, so the label's mnemonic moves focus to its box.
    for (const WDialogItemTemplate& box : dialog.items) {
        if (box.className != WItemClass::Edit) continue;
        const WDialogItemTemplate* label = LabelBefore(dialog, box);
        const auto boxWidget = items.find(box.id);
        const auto labelWidget = label ? items.find(label->id) : items.end();
        if (boxWidget == items.end() || labelWidget == items.end()) continue;
        // A label whose widget was deleted, or is not a QLabel, casts to null and is skipped.
        if (auto* labelText = qobject_cast<QLabel*>(labelWidget->second.data()))
            labelText->setBuddy(boxWidget->second);
    }
}

QWidget* CreateItemWidget(const WDialogItemTemplate& item, QWidget* client)
{
    // An item class with no creator gets a bare QWidget, so every item has a widget to place.
    QWidget* widget = nullptr;
    if (item.className == WItemClass::Button) widget = CreateButton(item, client);
    else if (item.className == WItemClass::Static) widget = CreateStatic(item, client);
    else if (item.className == WItemClass::Edit) widget = CreateEdit(item, client);
    else if (item.className == WItemClass::TreeView) widget = CreateTree(item, client);
    else if (item.className == WItemClass::ListBox) widget = CreateList(item, client);
    else if (item.className == WItemClass::ComboBox) widget = CreateCombo(item, client);
    else if (item.className == WItemClass::TabControl) widget = CreateTabControl(item, client);
    else if (item.className == WItemClass::RichEdit) widget = CreateRichEdit(item, client);
    else widget = new QWidget(client);
    // Without a tab stop the keyboard order skips the control; a click still focuses it.
    if (Has(item.style, WStyle::TabStop)) widget->setFocusPolicy(Qt::StrongFocus);
    else if (widget->focusPolicy() & Qt::TabFocus) widget->setFocusPolicy(Qt::ClickFocus);
    if (Has(item.style, WStyle::Hidden)) widget->hide();
    if (Has(item.style, WStyle::Disabled)) widget->setEnabled(false);
    return widget;
}
