// Controls bound to the items of a form's template. A control object is made
// by the form's create handler, bound to its item id, and deleted by the
// destroy handler.
//
// Events (WEvent chains): ClickEvent, DoubleClickEvent, RightButtonDownEvent,
// MouseMoveEvent (x, y in the control), KeyDownEvent (keyCode), ChangeEvent
// (text changed by the user, never by SetText), SelectEvent (tree: node newly
// selected; list, combo box and tab control: the user chose another entry or
// tab), PaintEvent (canvas: the control's surface; a handler returning true
// has painted it all), ResizeEvent (after the control's size changed).
// ClickEvent and SelectEvent come from the user's actions only, never from
// the program's own changes.
#pragma once

#include <cstdint>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/WCanvas.h"
#include "platform/WEvent.h"
#include "platform/WObject.h"
#include "platform/WRichText.h"
#include "platform/WString.h"

class QChar;
class QLineEdit;
class QPlainTextEdit;
class QString;
class QWidget;
class WForm;
class WIcon;
class WImageList;

class WControl : public WObject {
public:
    WControl();
    ~WControl() override;

    WEvent ClickEvent;
    WEvent DoubleClickEvent;
    WEvent RightButtonDownEvent;
    WEvent MouseMoveEvent;
    WEvent KeyDownEvent;
    WEvent ChangeEvent;
    WEvent SelectEvent;
    WEvent PaintEvent;
    WEvent ResizeEvent;

    // Attaches to the form's template item; false when it has none.
    bool Bind(WForm* form, int itemId);
    bool IsBound() const { return widget_ != nullptr; }
    int ItemId() const { return itemId_; }
    WForm* Form() const { return form_; }

    virtual void SetText(const WString& text);
    virtual WString Text() const;
    void SetFont(const WString& description);
    void SetName(const WString& name);  // also names the widget, for diagnostics
    // What assistive technology calls the control (a picture button has no
    // text of its own to be named by).
    void SetAccessibleName(const WString& name);
    const WString& Name() const { return name_; }
    void Enable(bool on);
    bool IsEnabled() const;
    void Show(bool on);
    bool IsVisible() const;
    void SetFocus();
    bool HasFocus() const;  // the program's focus is on this control
    // The control's outer rectangle in its form's client coordinates.
    WRect WindowRect() const;
    // Paints the whole control again, its background first.
    void Invalidate();

    QWidget* Widget() const { return widget_; }

protected:
    virtual void Attached() {}  // after Bind: hook up the widget's signals
    // Binds to a widget the layer made for the form (Bind, a status bar).
    bool AttachWidget(WForm* form, int itemId, QWidget* widget);
    // The item's template style; 0 without one.
    std::uint64_t ItemStyle() const;
    QWidget* widget_ = nullptr;
    class ControlHook* hook_ = nullptr;  // routes the widget's events; lives with the widget

private:
    friend class ControlHook;
    WForm* form_ = nullptr;
    int itemId_ = 0;
    WString name_;
};

class WLabel : public WControl {
public:
    // A self-sizing label grows or shrinks to its text.
    void SetAutoSize(bool on);
    void SetText(const WString& text) override;

private:
    bool autoSize_ = false;
};

class WTextBox : public WControl {
public:
    // Of a longer text the box shows the front (LongText); the toolkit lays
    // out this many characters quickly enough to show them at each selection.
    static constexpr int LongTextShownCharacters = 1 << 17;

    // Raises no ChangeEvent, never cut; a single-line box shows it from its
    // start, the caret at 0.
    void SetText(const WString& text) override;
    // Shows text whole, or the front of a text longer than
    // LongTextShownCharacters (a line break counts once) and keeps the rest
    // behind it; raises no ChangeEvent. True when part of it is kept so.
    bool SetLongText(const WString& text);
    // The box's text and, after it, the part SetLongText kept: no edit of the
    // box reaches that part. SetText drops it.
    WString LongText() const;
    WString Text() const override;                 // line breaks as CR LF
    // The most characters the user may type or paste; text the program sets
    // is shown whole, and a text it made longer than the limit takes the
    // user's edits whole.
    void SetTextLimit(int characters);
    // Typed and pasted characters that Windows-1250 cannot hold are refused:
    // a single-line box drops them, a multi-line box (a comment) takes a '?'
    // in the place of each, as part of the same edit. A single-line box takes
    // a pasted or dropped text up to its first line break, without control
    // characters, whatever the settings.
    void SetWindows1250Only(bool on) { windows1250Only_ = on; }
    // Typed and pasted '/', '\' and control characters are dropped: the text
    // becomes part of a file name.
    void SetFileNameCharactersOnly(bool on) { fileNameOnly_ = on; }
    void SetReadOnly(bool on);
    // Echoes this character for every one typed; the entry cannot be copied,
    // cut or dragged out. 0 shows the text again.
    void SetPasswordChar(char echo);
    // The text as the box shows it: the echo characters of a password.
    WString DisplayedText() const;
    // Inserts text at the end and scrolls it into view; raises no
    // ChangeEvent, and the text limit (the user's) does not cut it.
    void AppendText(const WString& text);
    // The number of characters; a line break counts once.
    int TextLength() const;
    // Selects characters start..end (as TextLength counts them).
    void SetSelection(int start, int end);
    // Where the caret stands, as TextLength counts.
    int CaretPosition() const;
    // Puts the selection on the clipboard as plain text.
    void Copy();

protected:
    void Attached() override;

private:
    // Single-line boxes: whether the box takes the character from the user.
    bool LineTakes(QChar c) const;
    // Single-line boxes: what goes in of one line of text the user puts in
    // place of line's selection.
    QString UserLineInput(const QLineEdit& line, const QString& text) const;
    // Single-line boxes: after the user's edit, whether it changed the text.
    bool NoteUserEdit();
    // Multi-line boxes: what goes in of text the user puts in edit.
    QString UserInput(const QPlainTextEdit& edit, const QString& text) const;
    bool settingText_ = false;
    bool windows1250Only_ = false;
    bool fileNameOnly_ = false;
    int textLimit_ = 0;  // characters; 0 for none
    WString lastText_;   // single-line: the text before the user's edit
    WString keptPart_;   // what SetLongText keeps behind the box, CR LF
    int keptCharacters_ = 0;
};

// A rich text view that the program fills: each append brings its whole
// character format, paragraphs get tab stops in twips. Positions count
// characters, a line break once.
class WRichTextBox : public WControl {
public:
    void Clear();  // the caret goes to 0, nothing scrolls
    int TextLength() const;
    // Appends text (line breaks as '\n') at the end in the fields of format
    // that mask names (WCharFormatMask); neither the caret nor the view moves.
    void AppendText(const WString& text, const WCharFormat& format, std::uint32_t mask);
    // Gives every paragraph that start..end touches left-aligned tab stops
    // at these positions (twips, ascending), no indents and no numbering.
    void SetParagraphTabStops(int start, int end, const std::vector<int>& twips);
    // Between BeginEdit and EndEdit the appends and tab stops are one edit of
    // the document: it is laid out once, at EndEdit, not after each piece.
    // Positions and lengths hold throughout.
    void BeginEdit();
    void EndEdit();
    // Selects start..end, the caret at end, without scrolling the view.
    void SetSelection(int start, int end);
    int SelectionStart() const;
    int SelectionEnd() const;
    WString PlainText() const;  // line breaks as '\n'
    WRichTextContent Content() const;
};

enum class WButtonState { Released, Pressed };

class WCommandButton : public WControl {
public:
    void SetButtonState(WButtonState state);
    // The default button is clicked by Enter anywhere in its form.
    void SetDefault(bool on);

protected:
    void Attached() override;
};

class WPictureButton : public WCommandButton {
public:
    void SetIcon(const WIcon& icon);
    // Shows icon resource id, the button released; false when there is no
    // such icon.
    bool SetIconResource(int resourceId);
};

class WPictureBox : public WControl {
public:
    bool SetBitmapResource(int resourceId);
    bool SetIconResource(int resourceId);
    // False (and nothing shown) when the file is missing or unreadable.
    bool LoadBitmapFile(const WString& path);
};

// A check box that ticks itself when the user clicks it (mouse or space bar)
// and then fires ClickEvent; setting the tick raises no event.
class WCheckBox : public WControl {
public:
    void SetCheck(bool checked);
    bool IsChecked() const;
    // Sizes itself to its text, now and on every SetText.
    void SetAutoSize(bool on);
    void SetText(const WString& text) override;

protected:
    void Attached() override;

private:
    bool autoSize_ = false;
};

// A drop-down list without an edit field. SelectEvent: the user chose an entry.
class WComboBox : public WControl {
public:
    int Append(const WString& text);  // returns the index
    int Count() const;
    WString ItemText(int index) const;
    // -1 when nothing is selected.
    int SelectedIndex() const;
    // An index outside the entries leaves nothing selected.
    void Select(int index);
    // The height in pixels of the box with its opened list.
    void SetWindowHeight(int pixels);

protected:
    void Attached() override;
};

// A list of text entries, each with an integer of the program's. A sorted
// list (template style Sorted) places every entry as the sorted tree does
// (case-insensitive, locale-aware, after equal texts).
class WListBox : public WControl {
public:
    // Returns the index. The selection stays on the entry it was on.
    int Append(const WString& text, std::intptr_t data = 0);
    // Deleting the selected entry leaves none selected; deleting another one
    // keeps the selection on its entry.
    bool DeleteItem(int index);
    void Clear();
    int Count() const;
    WString ItemText(int index) const;
    std::intptr_t ItemData(int index) const;  // 0 outside the entries
    // -1 when nothing is selected.
    int SelectedIndex() const;
    // Selects the entry (an index outside the entries selects none); raises
    // no SelectEvent.
    void Select(int index);

protected:
    void Attached() override;
};

// A node to insert with its children, for WTreeView::InsertSortedRoots.
struct WTreeNodeSpec {
    WString text;
    int image = 0;
    int stateImage = 0;
    std::intptr_t data = 0;
    std::vector<WTreeNodeSpec> children;  // appended in this order
};

class WTreeView : public WControl {
public:
    WTreeView();
    ~WTreeView() override;
    void SetImageList(WImageList* images);       // normal images
    void SetStateImageList(WImageList* images);  // state images; state 0 shows none

    // Inserts under parent (null: at the root). Sorted inserts place the node
    // among its siblings by text as the native control does (case-insensitive,
    // locale-aware, after equal texts); unsorted ones append.
    WTreeNode InsertNode(WTreeNode parent, const WString& text, int image, int stateImage,
                         std::intptr_t data, bool sorted);
    // Inserts the roots, built whole with their children, where sorted
    // insertions of each in turn would put them, as one insertion into the
    // toolkit (one update of the view and of assistive technology). Returns
    // the new roots in the order given. The selection and the expanded nodes
    // stay as they were.
    std::vector<WTreeNode> InsertSortedRoots(const std::vector<WTreeNodeSpec>& roots);
    // The same for count roots made one at a time by root(i), so that no
    // description outlives the making of its node.
    std::vector<WTreeNode> InsertSortedRoots(std::size_t count,
                                             const std::function<WTreeNodeSpec(std::size_t)>& root);
    // Lays the roots out again as deleting them all and inserting them with
    // InsertSortedRoots in `order` (their data) would: by text, equal texts
    // in that order (a root whose data is missing after the others), every
    // node collapsed and the view at its start. The nodes stay, with their
    // children and images, and the current node stays current.
    void SortRootsAgain(const std::vector<std::intptr_t>& order);
    void DeleteNode(WTreeNode node);  // with its children
    void DeleteAll();
    void SelectNode(WTreeNode node);  // fires SelectEvent when the selection changes
    WTreeNode SelectedNode() const;
    WTreeNode Parent(WTreeNode node) const;
    WTreeNode FirstRoot() const;
    WTreeNode NextSibling(WTreeNode node) const;
    WTreeNode FirstChild(WTreeNode node) const;
    WTreeNode NodeAt(int x, int y) const;
    WString NodeText(WTreeNode node) const;
    void SetNodeText(WTreeNode node, const WString& text);
    std::intptr_t NodeData(WTreeNode node) const;
    int NodeImage(WTreeNode node) const;
    int NodeStateImage(WTreeNode node) const;
    int RootCount() const;

protected:
    void Attached() override;

private:
    void RefreshAllIcons();
    class QTreeView* Tree() const;  // null while no window shows the tree
    // The nodes and the toolkit's model of them; it belongs to the tree's
    // widget, as the nodes do.
    class TreeModel* model_ = nullptr;
    WImageList* images_ = nullptr;
    WImageList* stateImages_ = nullptr;
};

class WStatusBar : public WControl {
public:
    // Creates the bar at the bottom of the form, with a size grip.
    bool Create(WForm* form);
    void SetText(const WString& text) override;
    WString Text() const override;
};

// A new control of type Control bound to the form's template item and named.
template <class Control>
Control* MakeBoundControl(WForm* form, int itemId, const char* name)
{
    auto* control = new Control;
    control->Bind(form, itemId);
    control->SetName(name);
    return control;
}
