// Controls bound to template items: the sorted tree, text boxes and their
// change events, labels, list boxes, pictures, the status bar, menus,
// accelerators and popup menus.
#include <gtest/gtest.h>

#include <QIcon>
#include <QLocale>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTreeView>
#include <functional>
#include <ostream>
#include <map>
#include <string>
#include <vector>

#include "platform/VirtualKeys.h"
#include "platform/WControls.h"
#include "platform/WExeApplication.h"
#include "platform/WForm.h"
#include "platform/WImages.h"
#include "platform/WMenu.h"
#include "platform/WResources.h"
#include "platform/WTestInput.h"
#include "platform/WTestTemplates.h"
#include "platform/tests/support/DialogScript.h"
#include "platform/tests/support/TextPrinting.h"

// Readable failure messages for lists of texts.

namespace {

// Item ids count up from 101, so IdMemo is 102 and IdButton is 108. SetUp binds each wrapper by
// these ids.
enum ItemId { IdTree = 101, IdMemo, IdLine, IdLabel, IdList, IdSortedList, IdPicture, IdButton };

// These command ids are shared by TestMenu and TestAccelerators. The Menus fixture connects a
// ClickEvent to the item of each of the three.
constexpr int CommandFind = 1007;
constexpr int CommandHelp = 1020;
constexpr int CommandExit = 1005;

// Registered in SetUp. It gives a name, a caption, an origin and a size (300 by 200), styles and a
// font, then one entry per control: id, class, position, size, style and initial text. The size is
// in dialog units, as the Menus test converts cy with DialogUnitsToPixelsY. IdSortedList differs
// from IdList only by the Sorted style.
const WDialogTemplate ControlsForm{
    "ControlsTest_Form",
    "Vezérlők",
    0,
    0,
    300,
    200,
    WStyle::Caption | WStyle::SysMenu,
    "8.MS Sans Serif",
    {
        {IdTree, WItemClass::TreeView, 0, 0, 120, 150, WStyle::HasButtons | WStyle::LinesAtRoot, ""},
        {IdMemo, WItemClass::Edit, 125, 0, 100, 60, WStyle::MultiLine | WStyle::WantReturn | WStyle::Border, ""},
        {IdLine, WItemClass::Edit, 125, 65, 100, 13, WStyle::Border | WStyle::AutoHScroll, ""},
        {IdLabel, WItemClass::Static, 125, 85, 20, 8, WStyle::Left | WStyle::NoWordWrap, "x"},
        {IdList, WItemClass::ListBox, 230, 0, 65, 60, WStyle::VScroll, ""},
        {IdSortedList, WItemClass::ListBox, 230, 65, 65, 60, WStyle::VScroll | WStyle::Sorted, ""},
        {IdPicture, WItemClass::Static, 125, 100, 60, 30, WStyle::Bitmap, ""},
        {IdButton, WItemClass::Button, 230, 130, 60, 14, WStyle::PushButton, "OK"},
    }};

// Each entry nests as id, text and children. In the second submenu an entry with id 0 and empty
// text stands between two items. Text after a tab names the shortcut; the keys themselves come
// from TestAccelerators, loaded under the same name.
const WMenuTemplate TestMenu{"ControlsTest_Menu",
                             {
                                 {0, "&Fájl", {{CommandExit, "&Kilépés", {}}}},
                                 {0, "&Mérés", {{CommandFind, "&Feltöltés\tCtrl+F", {}}, {0, "", {}}, {1008, "Más", {}}}},
                                 {0, "&Súgó", {{CommandHelp, "A &főablak\tF1", {}}}},
                             }};

// It carries the menu's name, so the Menus fixture loads the menu and its keys under one name.
// Each entry maps a key text to a command id.
const WAcceleratorTable TestAccelerators{"ControlsTest_Menu", {{"Ctrl+F", CommandFind}, {"F1", CommandHelp}}};

// The popup test expects the shown items to be {10000, 10003}, so the id-0 entry between them is
// not among the items reported.
const WMenuTemplate TestPopup{"ControlsTest_Popup",
                              {{10000, "Jegyzőkönyv", {}}, {0, "", {}}, {10003, "Törlés", {}}}};

// Each test gets a fresh form built from ControlsForm, with one wrapper bound to each of its
// controls.
class Controls : public testing::Test {
protected:
    // The templates are registered first because form.Create looks them up by name, and Bind needs
    // the created form. A fatal ASSERT here skips the test body, so the tests can rely on every
    // wrapper being bound.
    void SetUp() override
    {
        RegisterTestDialogTemplate(&ControlsForm);
        RegisterTestMenuTemplate(&TestMenu);
        RegisterTestMenuTemplate(&TestPopup);
        RegisterTestAcceleratorTable(&TestAccelerators);
        ASSERT_TRUE(form.Create("ControlsTest_Form"));
        ASSERT_TRUE(tree.Bind(&form, IdTree));
        ASSERT_TRUE(memo.Bind(&form, IdMemo));
        ASSERT_TRUE(line.Bind(&form, IdLine));
        ASSERT_TRUE(label.Bind(&form, IdLabel));
        ASSERT_TRUE(list.Bind(&form, IdList));
        ASSERT_TRUE(sortedList.Bind(&form, IdSortedList));
        ASSERT_TRUE(picture.Bind(&form, IdPicture));
        ASSERT_TRUE(button.Bind(&form, IdButton));
        form.Show();
    }

    // The static_cast relies on the TreeView item class being backed by a QTreeView.
    QTreeView* TreeWidget() const { return static_cast<QTreeView*>(tree.Widget()); }

    // The view's index of a node, found the way the view finds it: by row
    // under the parent's index.
    QModelIndex IndexOf(WTreeNode node) const
    {
        // A null node maps to the invalid index, which stands for the model's root. This ends the
        // recursion, so roots are searched under QModelIndex().
        if (!node) return QModelIndex();
        const QModelIndex parent = IndexOf(tree.Parent(node));
        const QAbstractItemModel* model = TreeWidget()->model();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            // A node is matched by comparing the model's internal pointer with node.Item(). A node
            // not found under its parent's index yields the invalid index.
            if (index.internalPointer() == node.Item()) return index;
        }
        return QModelIndex();
    }

    // Expansion is read and set on the view itself, through IndexOf, and not through the wrapper.
    bool IsExpanded(WTreeNode node) const { return TreeWidget()->isExpanded(IndexOf(node)); }
    void Expand(WTreeNode node) const { TreeWidget()->setExpanded(IndexOf(node), true); }

    // The walk goes from FirstRoot through NextSibling until the null node, so the texts come in
    // the tree's own order.
    std::vector<WString> RootTexts() const
    {
        std::vector<WString> texts;
        for (WTreeNode node = tree.FirstRoot(); node; node = tree.NextSibling(node)) texts.push_back(tree.NodeText(node));
        return texts;
    }

    WForm form;
    WTreeView tree;
    WTextBox memo;
    WTextBox line;
    WLabel label;
    WListBox list;
    WListBox sortedList;
    WPictureBox picture;
    WCommandButton button;
};

TEST_F(Controls, BindingToAnItemTheTemplateLacksFails)
{
    WLabel missing;
    // Id 999 names no item of ControlsForm, so Bind returns false and leaves the label unbound.
    EXPECT_FALSE(missing.Bind(&form, 999));
    EXPECT_FALSE(missing.IsBound());
}

// The texts are inserted in order as roots; expected is the root order the tree must end with. The
// name labels the instance and is all that PrintTo prints.
struct SortCase {
    const char* name;
    std::vector<const char*> inserted;
    std::vector<const char*> expected;
};

// gtest calls PrintTo to show a parameter. Printing only the name keeps failure messages short.
void PrintTo(const SortCase& c, std::ostream* os)
{
    *os << c.name;
}

class SortedInsert : public Controls, public testing::WithParamInterface<SortCase> {};

TEST_P(SortedInsert, PlacesRootsAsTheNativeControlDoes)
{
    const SortCase& c = GetParam();
    std::intptr_t data = 0;
    // The last argument true asks for a sorted insert. The two zeros are the image and the state
    // image, in that order, as TreeNodesCarryData shows, and data counts 1, 2, 3.
    for (const char* text : c.inserted) tree.InsertNode(WTreeNode(), text, 0, 0, ++data, true);
    const std::vector<WString> expected(c.expected.begin(), c.expected.end());
    EXPECT_EQ(RootTexts(), expected);
}

// Texts compare character by character, so "1000" lands before "999" because '1' < '9'. Case is
// ignored: "alfb" sits between "Alfa" and "beta". "ómega" follows "omega" instead of going past
// "zeta". Space and hyphen both come before letters, space first.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortedInsert,
    testing::Values(
        SortCase{"NumbersAsText", {"999. mérés", "1000. mérés", "007. mérés"}, {"007. mérés", "1000. mérés", "999. mérés"}},
        SortCase{"CaseInsensitive", {"beta", "Alfa", "alfb", "BETB"}, {"Alfa", "alfb", "beta", "BETB"}},
        SortCase{"EqualTextsAfterTheExisting", {"Abc", "abc", "ABC"}, {"Abc", "abc", "ABC"}},
        SortCase{"AccentedLettersBesideTheirBase", {"zeta", "ómega", "omega", "alfa"}, {"alfa", "omega", "ómega", "zeta"}},
        SortCase{"PunctuationCounts", {"a-c", "ab", "a c"}, {"a c", "a-c", "ab"}}),
    [](const testing::TestParamInfo<SortCase>& info) { return info.param.name; });

// A batch lands where inserting each in turn would put it, with roots already
// there: the first half of each case is in the tree, the rest comes at once.
TEST_P(SortedInsert, BatchPlacesRootsAsInsertingEachInTurn)
{
    const SortCase& c = GetParam();
    // The integer division rounds down. With three texts, one root is in place and two come in the
    // batch; with four, it is two and two.
    const std::size_t before = c.inserted.size() / 2;
    std::intptr_t data = 0;
    for (std::size_t i = 0; i < before; ++i) tree.InsertNode(WTreeNode(), c.inserted[i], 0, 0, ++data, true);
    std::vector<WTreeNodeSpec> batch;
    // A spec lists the text, image, state image, data and children. The data keeps counting from
    // the single inserts, so every node's data is unique.
    for (std::size_t i = before; i < c.inserted.size(); ++i) batch.push_back({c.inserted[i], 0, 0, ++data, {}});
    const std::vector<WTreeNode> added = tree.InsertSortedRoots(batch);
    const std::vector<WString> expected(c.expected.begin(), c.expected.end());
    EXPECT_EQ(RootTexts(), expected);
    // InsertSortedRoots returns the new nodes in the batch's order, not the tree's. The data check
    // ties each returned node to its spec.
    ASSERT_EQ(added.size(), batch.size());
    for (std::size_t i = 0; i < added.size(); ++i) EXPECT_EQ(tree.NodeData(added[i]), batch[i].data);
}

TEST_F(Controls, SortedInsertFollowsTheUsersLocale)
{
    // Hungarian collates "cs" as a letter of its own, after "c".
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    for (const char* text : {"csak", "cukor"}) tree.InsertNode(WTreeNode(), text, 0, 0, 0, true);
    QLocale::setDefault(previous);
    EXPECT_EQ(RootTexts(), (std::vector<WString>{"cukor", "csak"}));
}

TEST_F(Controls, EqualTextsKeepTheirInsertionOrderByData)
{
    // The texts differ only in case. The node inserted first (data 1) must stay first.
    tree.InsertNode(WTreeNode(), "Abc", 0, 0, 1, true);
    tree.InsertNode(WTreeNode(), "abc", 0, 0, 2, true);
    WTreeNode first = tree.FirstRoot();
    EXPECT_EQ(tree.NodeData(first), 1);
    EXPECT_EQ(tree.NodeData(tree.NextSibling(first)), 2);
}

// A file's roots repeat their texts, exactly or in another case: a batch puts
// every one after the equal texts already there and after its equals earlier
// in the batch, as inserting each in turn would.
TEST_F(Controls, ABatchOfRepeatedTextsKeepsTheOrderOfInsertingEachInTurn)
{
    tree.InsertNode(WTreeNode(), "b", 0, 0, 1, true);
    tree.InsertNode(WTreeNode(), "a", 0, 0, 2, true);
    tree.InsertSortedRoots(
        {{"b", 0, 0, 3, {}}, {"A", 0, 0, 4, {}}, {"c", 0, 0, 5, {}}, {"b", 0, 0, 6, {}}, {"a", 0, 0, 7, {}}, {"B", 0, 0, 8, {}}});
    std::vector<std::intptr_t> order;
    for (WTreeNode node = tree.FirstRoot(); node; node = tree.NextSibling(node)) order.push_back(tree.NodeData(node));
    // Trace: the single inserts put "a" (2) before "b" (1). Batch "A" (4) and "a" (7) follow 2 in
    // batch order. "b" (3), "b" (6) and "B" (8) follow 1, and "c" (5) closes the list.
    EXPECT_EQ(order, (std::vector<std::intptr_t>{2, 4, 7, 1, 3, 6, 8, 5}));
}

// Children repeat their texts and deleted nodes leave room for new ones:
// renaming one child leaves its namesakes as they were, and nodes made after
// a delete carry only what they were given.
TEST_F(Controls, NodesStayApartWhenTheyShareATextOrFollowADeletedOne)
{
    // Roots "a" and "b" each get a child "Hurok". Renaming the first child must leave the second
    // one's text alone.
    const std::vector<WTreeNode> roots = tree.InsertSortedRoots(
        {{"a", 0, 0, 1, {{"Hurok", 1, 2, 11, {}}, {"Zaj", 1, 1, 12, {}}}}, {"b", 0, 0, 2, {{"Hurok", 1, 1, 21, {}}}}});
    ASSERT_EQ(roots.size(), 2u);
    tree.SetNodeText(tree.FirstChild(roots[0]), "Hurokellenállás");
    EXPECT_EQ(tree.NodeText(tree.FirstChild(roots[0])), "Hurokellenállás");
    EXPECT_EQ(tree.NodeText(tree.FirstChild(roots[1])), "Hurok");

    tree.DeleteNode(roots[0]);
    // "c" sorts in after the remaining root "b". The "Zaj" below is inserted unsorted (false), so
    // it is appended after b's "Hurok".
    const WTreeNode leaf = tree.InsertNode(WTreeNode(), "c", 1, 0, 3, true);
    const WTreeNode child = tree.InsertNode(roots[1], "Zaj", 0, 2, 22, false);
    const std::vector<WTreeNode> more = tree.InsertSortedRoots({{"d", 0, 1, 4, {}}, {"e", 1, 2, 5, {}}});
    EXPECT_EQ(RootTexts(), (std::vector<WString>{"b", "c", "d", "e"}));
    // None of these three was given children, so FirstChild of each must be null.
    for (const WTreeNode node : {leaf, more[0], more[1]}) EXPECT_FALSE(tree.FirstChild(node));
    EXPECT_EQ(tree.NodeText(leaf), "c");
    EXPECT_EQ(tree.NodeImage(leaf), 1);
    EXPECT_EQ(tree.NodeStateImage(leaf), 0);
    EXPECT_EQ(tree.NodeData(more[1]), 5);
    EXPECT_EQ(tree.Parent(child), roots[1]);
    EXPECT_EQ(tree.NextSibling(tree.FirstChild(roots[1])), child);
    EXPECT_EQ(tree.NodeText(child), "Zaj");
    EXPECT_EQ(tree.NodeData(child), 22);
}

TEST_F(Controls, TreeNodesCarryDataImagesAndTheirPlaceInTheTree)
{
    WTreeNode root = tree.InsertNode(WTreeNode(), "mérés", 0, 2, 42, true);
    WTreeNode first = tree.InsertNode(root, "Szigetelés", 1, 0, 1, false);
    WTreeNode second = tree.InsertNode(root, "Hurok", 1, 1, 2, false);
    // Only roots are counted; the two children add nothing.
    EXPECT_EQ(tree.RootCount(), 1);
    EXPECT_EQ(tree.NodeData(root), 42);
    EXPECT_EQ(tree.Parent(first), root);
    EXPECT_FALSE(tree.Parent(root));
    EXPECT_EQ(tree.FirstChild(root), first);
    EXPECT_EQ(tree.NextSibling(first), second);  // unsorted: appended
    EXPECT_FALSE(tree.NextSibling(second));
    EXPECT_EQ(tree.NodeImage(second), 1);
    EXPECT_EQ(tree.NodeStateImage(root), 2);
    tree.SetNodeText(second, "Hurokellenállás");
    EXPECT_EQ(tree.NodeText(second), "Hurokellenállás");
    // Deleting the only root takes its children with it and leaves no roots.
    tree.DeleteNode(root);
    EXPECT_EQ(tree.RootCount(), 0);
}

// A walk remembers where it is; a walk over the children in between, nodes
// inserted or deleted before the current one, or a step from a node met
// earlier still find the true next sibling.
TEST_F(Controls, SiblingWalksStayTrueWhileTheTreeChanges)
{
    const WTreeNode b = tree.InsertNode(WTreeNode(), "b", 0, 0, 2, true);
    const WTreeNode d = tree.InsertNode(WTreeNode(), "d", 0, 0, 4, true);
    const WTreeNode f = tree.InsertNode(WTreeNode(), "f", 0, 0, 6, true);
    const WTreeNode b1 = tree.InsertNode(b, "b1", 0, 0, 21, false);
    const WTreeNode b2 = tree.InsertNode(b, "b2", 0, 0, 22, false);

    EXPECT_EQ(tree.NextSibling(b), d);
    EXPECT_EQ(tree.NextSibling(b1), b2);  // row 1 among the children, as d among the roots
    EXPECT_EQ(tree.NextSibling(d), f);
    EXPECT_FALSE(tree.NextSibling(b2));
    const WTreeNode a = tree.InsertNode(WTreeNode(), "a", 0, 0, 1, true);  // the rows move on
    // With "a" at row 0, d has moved from row 1 to row 2. NextSibling must still give f.
    EXPECT_EQ(tree.NextSibling(d), f);
    EXPECT_EQ(tree.NextSibling(a), b);
    tree.DeleteNode(a);
    EXPECT_EQ(tree.NextSibling(b), d);
    // Removing d, which stood between b and f, makes f b's next sibling.
    tree.DeleteNode(d);
    EXPECT_EQ(tree.NextSibling(b), f);
    EXPECT_FALSE(tree.NextSibling(f));
    std::vector<std::intptr_t> walked;
    for (WTreeNode node = tree.FirstRoot(); node; node = tree.NextSibling(node)) walked.push_back(tree.NodeData(node));
    EXPECT_EQ(walked, (std::vector<std::intptr_t>{2, 6}));
}

// The batch reaches the toolkit as one insertion (one event for the view and
// for assistive technology) whether the new roots fall in one gap or between
// the old ones; the current node, the expanded ones, the children, images and
// data stay as given, and no SelectEvent fires.
TEST_F(Controls, BatchOfRootsIsOneInsertionKeepingSelectionAndExpansion)
{
    QTreeView* widget = TreeWidget();
    const WTreeNode b = tree.InsertNode(WTreeNode(), "b", 0, 0, 1, true);
    tree.InsertNode(b, "b1", 1, 2, 11, false);
    const WTreeNode d = tree.InsertNode(WTreeNode(), "d", 0, 0, 2, true);
    Expand(b);
    tree.SelectNode(d);
    int insertions = 0;
    // rowsInserted counts insertions at the model level. It is connected after the setup inserts,
    // and the counter is reset per case, so only the batch is counted.
    QObject::connect(widget->model(), &QAbstractItemModel::rowsInserted, [&] { ++insertions; });
    int selections = 0;
    tree.SelectEvent.Connect([&](WEventData&) {
        ++selections;
        return false;
    });

    struct Case {
        const char* name;
        std::vector<WTreeNodeSpec> batch;
        std::vector<WString> roots;
    };
    // In the first case both new roots fall after "d", in one gap, and "e" brings two children. In
    // the second, "a" goes before "b" and "c" between "b" and "d", two gaps, yet one insertion is
    // still expected.
    const Case cases[] = {
        {"after the old roots", {{"f", 0, 0, 3, {}}, {"e", 1, 2, 4, {{"e1", 1, 1, 41, {}}, {"e2", 0, 2, 42, {}}}}},
         {"b", "d", "e", "f"}},
        {"between the old roots", {{"c", 0, 0, 5, {}}, {"a", 0, 0, 6, {}}}, {"a", "b", "c", "d", "e", "f"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        insertions = 0;
        tree.InsertSortedRoots(c.batch);
        EXPECT_EQ(insertions, 1);
        EXPECT_EQ(RootTexts(), c.roots);
        EXPECT_EQ(tree.SelectedNode(), d);
        EXPECT_TRUE(IsExpanded(b));
    }
    EXPECT_EQ(selections, 0);
    // After both cases the roots read a, b, c, d, e, f, so d's next sibling is the "e" from the
    // first batch.
    WTreeNode e = tree.NextSibling(d);
    ASSERT_TRUE(e);
    EXPECT_EQ(tree.NodeImage(e), 1);
    EXPECT_EQ(tree.NodeStateImage(e), 2);
    EXPECT_EQ(tree.NodeData(e), 4);
    const WTreeNode e1 = tree.FirstChild(e);
    ASSERT_TRUE(e1);
    EXPECT_EQ(tree.NodeText(e1), "e1");
    EXPECT_EQ(tree.NodeStateImage(e1), 1);
    EXPECT_EQ(tree.NodeData(tree.NextSibling(e1)), 42);
    EXPECT_EQ(tree.NodeText(tree.FirstChild(b)), "b1");
}

// Sorting again gives the order of a tree built anew from the same roots in
// the given order, with the nodes themselves kept: texts changed in place
// move, equal texts follow the given order (a root the order lacks after
// the others); the current node stays, every node ends collapsed, and no
// SelectEvent fires.
TEST_F(Controls, SortingTheRootsAgainKeepsTheNodes)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, std::intptr_t>> renamed;  // new text of the root with the data
        std::vector<std::intptr_t> order;
        std::vector<std::intptr_t> expected;
    };
    // The roots start as a (1), c (2) and e (3). Renaming 2 to "f" sends it last: 1, 3, 2. "A" (1)
    // and "a" (3) are equal when case is ignored; the order 3, 2, 1 puts 3 first, giving 3, 1, 2.
    // When the order lacks 3, it goes after its equal 1: 1, 3, 2.
    const Case cases[] = {
        {"in order already", {}, {1, 2, 3}, {1, 2, 3}},
        {"a changed text moves", {{"f", 2}}, {1, 2, 3}, {1, 3, 2}},
        {"equal texts in the given order", {{"A", 1}, {"a", 3}}, {3, 2, 1}, {3, 1, 2}},
        {"equal texts already in the given order", {{"a", 2}}, {1, 2, 3}, {1, 2, 3}},
        {"a root missing from the order after its equals", {{"a", 3}}, {1, 2}, {1, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // DeleteAll clears the previous case's roots. The map finds each node by its data.
        tree.DeleteAll();
        std::map<std::intptr_t, WTreeNode> nodes;
        for (const auto& [text, data] : {std::pair{"a", 1}, std::pair{"c", 2}, std::pair{"e", 3}})
            nodes[data] = tree.InsertNode(WTreeNode(), text, 0, 0, data, true);
        // The child has state image 2 and stays selected while its root is expanded. The checks
        // below show that the selection and the child survive the resort even though every root
        // ends collapsed.
        const WTreeNode child = tree.InsertNode(nodes[2], "c1", 1, 2, 21, false);
        Expand(nodes[2]);
        tree.SelectNode(child);
        int selections = 0;
        const auto counter = [&](WEventData&) {
            ++selections;
            return false;
        };
        // The handle is kept to disconnect at the end of the case. The handler captures
        // selections, a local that dies with the iteration.
        const auto counting = tree.SelectEvent.Connect(counter);
        for (const auto& [text, data] : c.renamed) tree.SetNodeText(nodes[data], text);

        tree.SortRootsAgain(c.order);
        std::vector<std::intptr_t> order;
        for (WTreeNode node = tree.FirstRoot(); node; node = tree.NextSibling(node)) {
            order.push_back(tree.NodeData(node));
            // The node found at each place is the same handle made before the resort, so nodes are
            // moved and not rebuilt.
            EXPECT_EQ(node, nodes[tree.NodeData(node)]);
            EXPECT_FALSE(IsExpanded(node));
        }
        EXPECT_EQ(order, c.expected);
        EXPECT_EQ(tree.FirstChild(nodes[2]), child);
        EXPECT_EQ(tree.NodeStateImage(child), 2);
        EXPECT_EQ(tree.SelectedNode(), child);
        EXPECT_EQ(selections, 0);
        tree.SelectEvent.Disconnect(counting);
    }
}

TEST_F(Controls, SelectingANodeFiresSelectEventWithTheNode)
{
    WTreeNode a = tree.InsertNode(WTreeNode(), "a", 0, 0, 1, true);
    WTreeNode b = tree.InsertNode(WTreeNode(), "b", 0, 0, 2, true);
    std::vector<std::intptr_t> selected;
    // data.node carries the node just selected.
    tree.SelectEvent.Connect([&](WEventData& data) {
        selected.push_back(tree.NodeData(data.node));
        return false;
    });
    tree.SelectNode(b);
    tree.SelectNode(b);  // no change, no event
    tree.SelectNode(a);
    EXPECT_EQ(selected, (std::vector<std::intptr_t>{2, 1}));
    EXPECT_EQ(tree.SelectedNode(), a);
}

// Whether the selected node goes itself or with a node above it, the
// selection moves to the deleted node's next sibling (the one before it when
// it was the last; nothing when it was the only one) and SelectEvent fires
// once with it; deleting a node beside the selection moves nothing.
TEST_F(Controls, DeletingTheSelectedNodeOrOneAboveItSelectsANeighbour)
{
    struct Case {
        const char* name;
        int roots;                  // a (data 1), b (2), c (3), each with one child (data 11, 21, 31)
        std::intptr_t selected;
        std::intptr_t deleted;
        std::intptr_t selectedAfter;  // 0: nothing
        std::vector<std::intptr_t> events;  // the node of each SelectEvent, 0 for none
    };
    // Deleting b while its child 21 is selected moves the selection to c (3). Deleting the only
    // root leaves nothing selected; its event carries a null node, whose data the test expects to
    // read as 0. Deleting a next to b's selected child fires nothing.
    const Case cases[] = {
        {"a root", 3, 2, 2, 3, {3}},
        {"a child with its root", 3, 21, 2, 3, {3}},
        {"the last root", 3, 3, 3, 2, {2}},
        {"a child with the last root", 3, 31, 3, 2, {2}},
        {"the only root", 1, 1, 1, 0, {0}},
        {"a child with the only root", 1, 11, 1, 0, {0}},
        {"a root beside the selected child", 3, 21, 1, 21, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tree.DeleteAll();
        std::map<std::intptr_t, WTreeNode> nodes;
        const char* texts[] = {"a", "b", "c"};
        for (int i = 0; i < c.roots; ++i) {
            const std::intptr_t data = i + 1;
            nodes[data] = tree.InsertNode(WTreeNode(), texts[i], 0, 0, data, true);
            // Each child's text is its root's text plus "1", and its data is the root's data times
            // ten plus one: 11, 21, 31.
            nodes[data * 10 + 1] = tree.InsertNode(nodes[data], WString(texts[i]) + "1", 1, 2, data * 10 + 1, false);
        }
        tree.SelectNode(nodes[c.selected]);
        std::vector<std::intptr_t> events;
        const auto counting = tree.SelectEvent.Connect([&](WEventData& data) {
            events.push_back(tree.NodeData(data.node));
            return false;
        });
        tree.DeleteNode(nodes[c.deleted]);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(tree.NodeData(tree.SelectedNode()), c.selectedAfter);
        // With nothing selected, only the data of the null node is compared.
        if (c.selectedAfter != 0) {
            EXPECT_EQ(tree.SelectedNode(), nodes[c.selectedAfter]);
        }
        tree.SelectEvent.Disconnect(counting);
    }
}

TEST_F(Controls, NodeAtFindsTheNodeUnderAPointAndNothingBesideThem)
{
    WTreeNode a = tree.InsertNode(WTreeNode(), "a", 0, 0, 1, true);
    // NodeAt takes the same coordinates as visualRect. The centre of the only row must hit it, and
    // a point 40 pixels below that row must hit nothing.
    const QRect rect = TreeWidget()->visualRect(IndexOf(a));
    EXPECT_EQ(tree.NodeAt(rect.center().x(), rect.center().y()), a);
    EXPECT_FALSE(tree.NodeAt(rect.center().x(), rect.bottom() + 40));
}

TEST_F(Controls, StateAndNormalImagesShowSideBySideAndStateZeroShowsNone)
{
    WIcon tick;
    WIcon report;
    ASSERT_TRUE(tick.Load(105));
    ASSERT_TRUE(report.Load(107));
    WImageList states;
    WImageList images;
    ASSERT_TRUE(states.Create(16, 16, true, 10, 5));
    ASSERT_TRUE(images.Create(16, 16, true, 10, 5));
    // Both state entries hold the same icon. State index 0 shows nothing, so index 1 is the first
    // that draws.
    EXPECT_EQ(states.Add(tick), 0);
    EXPECT_EQ(states.Add(tick), 1);
    EXPECT_EQ(images.Add(report), 0);
    ASSERT_NE(states.Image(1), nullptr);
    EXPECT_EQ(states.Image(1)->size(), QSize(16, 16));
    tree.SetStateImageList(&states);
    tree.SetImageList(&images);
    // With both lists set, the icon room holds the two 16-pixel images side by side: 16 + 16 = 32
    // wide, 16 high.
    EXPECT_EQ(TreeWidget()->iconSize(), QSize(32, 16));
    WTreeNode marked = tree.InsertNode(WTreeNode(), "a", 0, 1, 1, false);
    WTreeNode unmarked = tree.InsertNode(WTreeNode(), "b", 0, 0, 2, false);
    const auto shown = [&](WTreeNode node) {
        // Each node's decoration is one 32 by 16 icon. Its left half holds the state image.
        return IndexOf(node).data(Qt::DecorationRole).value<QIcon>().pixmap(32, 16).toImage();
    };
    const QImage withState = shown(marked);
    const QImage withoutState = shown(unmarked);
    bool leftHalfEmpty = true;
    bool leftHalfDrawn = false;
    // Only the left 16 columns are checked. The node with state 0 must be fully transparent there,
    // and the node with state 1 must have at least one pixel that is not.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            if (qAlpha(withoutState.pixel(x, y)) != 0) leftHalfEmpty = false;
            if (qAlpha(withState.pixel(x, y)) != 0) leftHalfDrawn = true;
        }
    EXPECT_TRUE(leftHalfEmpty);
    EXPECT_TRUE(leftHalfDrawn);
}

TEST_F(Controls, ChangeEventComesFromTheUserNeverFromSetText)
{
    int memoChanges = 0;
    int lineChanges = 0;
    memo.ChangeEvent.Connect([&](WEventData&) {
        ++memoChanges;
        return false;
    });
    line.ChangeEvent.Connect([&](WEventData&) {
        ++lineChanges;
        return false;
    });
    // Setting text on both boxes must count nothing. One typed character in each then counts
    // exactly one.
    memo.SetText("első\r\nmásodik");
    line.SetText("szöveg");
    EXPECT_EQ(memoChanges, 0);
    EXPECT_EQ(lineChanges, 0);
    WTestInput::TypeText(&memo, "x");
    WTestInput::TypeText(&line, "y");
    EXPECT_EQ(memoChanges, 1);
    EXPECT_EQ(lineChanges, 1);
}

TEST_F(Controls, AMultiLineTextReadsBackWithCrLfWhateverItWasSetWith)
{
    // A lone "\n" reads back as "\r\n", while the "\r\n" given keeps a single "\r". The one-line
    // box has no line break to convert.
    memo.SetText("egy\r\nkettő\nhárom");
    EXPECT_EQ(memo.Text(), "egy\r\nkettő\r\nhárom");
    line.SetText("egy sor");
    EXPECT_EQ(line.Text(), "egy sor");
}

TEST_F(Controls, TheTextLimitStopsTypingButNotSetText)
{
    memo.SetTextLimit(5);
    line.SetTextLimit(3);
    memo.SetText("1234");
    // "1234" leaves room for one more character under the limit of 5, so only "a" of the typed
    // "abc" lands.
    WTestInput::TypeText(&memo, "abc");
    EXPECT_EQ(memo.Text().Length(), 5u);
    WTestInput::TypeText(&line, "abcd");
    EXPECT_EQ(line.Text(), "abc");
    // SetText is not cut to the limit even though this text is longer than 5.
    memo.SetText("hosszabb szöveg");
    EXPECT_EQ(memo.Text(), "hosszabb szöveg");
}

// A word longer than any line's room is broken anywhere, as the word wrap
// would; a text holding a very long one is wrapped anywhere from the start,
// which the toolkit does in one pass (its word wrap searches such a word's
// end again for every line).
TEST_F(Controls, AVeryLongWordSwitchesAMultiLineBoxToWrapAnywhere)
{
    auto* edit = qobject_cast<QPlainTextEdit*>(memo.Widget());
    ASSERT_NE(edit, nullptr);
    memo.SetText("egy ketto harom");
    // Ordinary text wraps at word boundaries and falls back to anywhere.
    EXPECT_EQ(edit->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    memo.SetText(std::string(4000, 'k').c_str());
    EXPECT_EQ(edit->wordWrapMode(), QTextOption::WrapAnywhere);
    memo.SetLongText(std::string(70000, 'k'));
    EXPECT_EQ(edit->wordWrapMode(), QTextOption::WrapAnywhere);
    // The mode is chosen anew on each SetText. Two words of 1000 characters each bring back word
    // wrapping, while one word of 4000 does not.
    memo.SetText(std::string(1000, 'k') + " " + std::string(1000, 'k'));
    EXPECT_EQ(edit->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

TEST_F(Controls, ASelfSizingLabelFitsItsText)
{
    // With autosize on, the width follows the text both ways: it grows to at least the size hint
    // for the long text, then shrinks below the template's 20 dialog units for "x".
    label.SetAutoSize(true);
    const int shortWidth = label.Widget()->width();
    label.SetText("Mérést végző azonosító száma:");
    EXPECT_GT(label.Widget()->width(), shortWidth);
    EXPECT_GE(label.Widget()->width(), label.Widget()->sizeHint().width());
    label.SetText("x");
    EXPECT_LT(label.Widget()->width(), form.DialogUnitsToPixelsX(20));
}

TEST_F(Controls, ListBoxesAppendInOrderOrSorted)
{
    // The texts come out of order. The plain list keeps them as appended; the sorted one reads
    // "01-alfa", "02-Gamma", "03-Beta".
    for (const char* text : {"03-Beta", "01-alfa", "02-Gamma"}) {
        list.Append(text);
        sortedList.Append(text);
    }
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.ItemText(0), "03-Beta");
    EXPECT_EQ(sortedList.ItemText(0), "01-alfa");
    EXPECT_EQ(sortedList.ItemText(2), "03-Beta");
    // Append returns the index where the entry lands. "02-a" goes between "01-alfa" and "02-Gamma"
    // at 1, because 'a' before 'G' holds only when case is ignored.
    EXPECT_EQ(sortedList.Append("02-a"), 1);
    // An index past the end reads as an empty text.
    EXPECT_EQ(list.ItemText(7), "");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// As the native list box: the toolkit's habit of selecting a deleted entry's
// neighbour would make the next command work on the wrong entry.
TEST_F(Controls, ADeletionOrInsertionLeavesTheSelectionOnItsEntryOrNone)
{
    // Selecting "04" at index 3 and then deleting index 1 leaves "04" selected at index 2. "03-x"
    // sorts back into the deleted "03"'s place, yet the selection stays empty.
    const struct {
        const char* what;
        int clicked;  // the entry the user selected, -1 none
        std::function<void(WListBox&)> change;
        const char* selectedAfter;  // null: none
    } cases[] = {
        {"the selected entry deleted", 2, [](WListBox& l) { l.DeleteItem(2); }, nullptr},
        {"the last entry deleted while selected", 4, [](WListBox& l) { l.DeleteItem(4); }, nullptr},
        {"an entry above deleted", 3, [](WListBox& l) { l.DeleteItem(1); }, "04"},
        {"an entry below deleted", 1, [](WListBox& l) { l.DeleteItem(3); }, "02"},
        {"deleted and inserted again", 2, [](WListBox& l) { l.DeleteItem(2); l.Append("03-x"); }, nullptr},
        {"an entry inserted above", 3, [](WListBox& l) { l.Append("01-x"); }, "04"},
        {"an entry inserted without a selection", -1, [](WListBox& l) { l.Append("00"); }, nullptr},
    };
    for (const auto& c : cases) {
        sortedList.Clear();
        for (const char* text : {"01", "02", "03", "04", "05"}) sortedList.Append(text);
        // ClickEntry stands for the user's own selection. With -1, nothing is selected before the
        // change.
        if (c.clicked >= 0) WTestInput::ClickEntry(&sortedList, c.clicked);
        c.change(sortedList);
        const int selected = sortedList.SelectedIndex();
        if (c.selectedAfter) {
            EXPECT_EQ(sortedList.ItemText(selected), c.selectedAfter) << c.what;
        } else {
            EXPECT_EQ(selected, -1) << c.what;
        }
    }
}

TEST_F(Controls, AListBoxSelectEventComesFromTheUserNotFromItsOwnChanges)
{
    int selections = 0;
    list.SelectEvent.Connect([&](WEventData&) {
        ++selections;
        return false;
    });
    list.Append("első");
    list.Append("második");
    // With two entries, Down moves the selection, which counts as the user's choice.
    WTestInput::PressKey(&list, VirtualKey::Down);
    EXPECT_GE(selections, 1);
    const int byUser = selections;
    list.Clear();
    // Clear drops the entries and their selection without firing SelectEvent.
    EXPECT_EQ(selections, byUser);
}

TEST_F(Controls, PicturesFromResourcesAndFilesAndAMissingFileShowsNothing)
{
    // Each call reports whether a picture was set. A file that cannot be opened and an id with no
    // bitmap both give false.
    EXPECT_TRUE(picture.SetBitmapResource(102));
    EXPECT_FALSE(static_cast<QLabel*>(picture.Widget())->pixmap().isNull());
    EXPECT_FALSE(picture.LoadBitmapFile("/nonexistent/kdv520/picture.bmp"));
    EXPECT_FALSE(picture.SetBitmapResource(9999));
}

TEST_F(Controls, TheStatusBarOverlaysTheBottomOfTheClientArea)
{
    WStatusBar bar;
    // Create attaches the bar to the form, and StatusBar returns it from then on.
    ASSERT_TRUE(bar.Create(&form));
    EXPECT_EQ(form.StatusBar(), &bar);
    const QRect geometry = bar.Widget()->geometry();
    // The bar's bottom edge is the client area's last pixel row and its width is the client's full
    // width. The bar covers the bottom of the client area instead of adding room below it.
    EXPECT_EQ(geometry.bottom(), form.ClientWidget()->height() - 1);
    EXPECT_EQ(geometry.width(), form.ClientWidget()->width());
    EXPECT_TRUE(static_cast<QStatusBar*>(bar.Widget())->isSizeGripEnabled());
    bar.SetText("Súgó");
    EXPECT_EQ(bar.Text(), "Súgó");
}

TEST_F(Controls, TheKeyboardOrderFollowsTheTabOrder)
{
    // The next control in the chain, past the control's own inner widgets.
    const auto next = [](const WControl& control) {
        // Tree and edit controls put child widgets of their own into the focus chain; the loop
        // steps past every descendant of the control.
        QWidget* widget = control.Widget()->nextInFocusChain();
        while (control.Widget()->isAncestorOf(widget)) widget = widget->nextInFocusChain();
        return widget;
    };
    // The controls are given in the order focus should take: line, then memo, then tree.
    form.SetTabOrder({&line, &memo, &tree});
    EXPECT_EQ(next(line), memo.Widget());
    EXPECT_EQ(next(memo), tree.Widget());
}

TEST_F(Controls, AButtonClickFiresClickEvent)
{
    int clicks = 0;
    button.ClickEvent.Connect([&](WEventData&) {
        ++clicks;
        return false;
    });
    // One space on the push button counts as one click.
    WTestInput::PressKey(&button, ' ');
    EXPECT_EQ(clicks, 1);
}

class Menus : public Controls {
protected:
    void SetUp() override
    {
        // The base SetUp builds and binds the form first. Then the menu is set and the
        // accelerators are loaded, and each command's item records its id in commands.
        Controls::SetUp();
        ASSERT_TRUE(menu.Load("ControlsTest_Menu"));
        form.SetMenu(&menu);
        ASSERT_TRUE(form.LoadAccelerators("ControlsTest_Menu"));
        for (int id : {CommandFind, CommandHelp, CommandExit})
            menu.FindItem(id)->ClickEvent.Connect([this, id](WEventData&) {
                commands.push_back(id);
                return false;
            });
    }
    // menu, a member of this class, is destroyed before the base class's form, so the form is
    // detached from it first.
    void TearDown() override { form.SetMenu(nullptr); }
    WMenu menu;
    std::vector<int> commands;
};

TEST_F(Menus, SubMenusByPositionAndItemsByIdWithTheirTexts)
{
    ASSERT_EQ(menu.SubMenuCount(), 3);
    // Submenus are indexed from 0, so 1 is the second; 3 lies past the three and gives null.
    EXPECT_EQ(menu.SubMenu(1)->Text(), "&Mérés");
    EXPECT_EQ(menu.SubMenu(3), nullptr);
    WMenuItem* find = menu.FindItem(CommandFind);
    ASSERT_NE(find, nullptr);
    // The item's text keeps the "&" and the tab-separated shortcut as written in the template.
    EXPECT_EQ(find->Action()->text(), QString::fromUtf8("&Feltöltés\tCtrl+F"));
    EXPECT_EQ(menu.FindItem(4711), nullptr);
    auto* bar = form.Widget()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->actions().size(), 3);
    // The menu bar stands above the client area, which keeps its size.
    EXPECT_GE(form.ClientWidget()->y(), bar->height());
    // The client area keeps the template's 200 dialog units; the menu bar takes none of them.
    EXPECT_EQ(form.ClientWidget()->height(), form.DialogUnitsToPixelsY(ControlsForm.cy));
}

TEST_F(Menus, CheckEnableAndTextReachTheItemsAndADisabledItemDoesNotActivate)
{
    WMenuItem* item = menu.FindItem(CommandExit);
    item->Check(true);
    EXPECT_TRUE(item->Action()->isChecked());
    item->Check(false);
    EXPECT_FALSE(item->Action()->isChecked());
    item->SetText("&Vége");
    EXPECT_EQ(item->Action()->text(), QString::fromUtf8("&Vége"));
    item->Enable(false);
    item->Activate();
    // Neither Activate nor a direct trigger on the disabled item may record the command.
    item->Action()->trigger();
    EXPECT_TRUE(commands.empty());
    item->Enable(true);
    item->Action()->trigger();
    EXPECT_EQ(commands, std::vector<int>{CommandExit});
    EXPECT_FALSE(item->Action()->isChecked());  // a trigger sets no check mark of its own
}

TEST_F(Menus, AcceleratorsWorkWithTheFocusInAMultiLineEditWhileDeleteStillEdits)
{
    memo.SetText("abc");
    // The keys go to the memo, yet both menu items fire, in the order the keys were pressed.
    WTestInput::PressKey(&memo, VirtualKey::F1);
    WTestInput::PressKey(&memo, 'F', true);
    EXPECT_EQ(commands, (std::vector<int>{CommandHelp, CommandFind}));
    // Delete is no accelerator: it deletes the character after the caret.
    auto* edit = memo.Widget();
    edit->setFocus();
    WTestInput::PressKey(&memo, VirtualKey::Home);
    // Home puts the caret before "a" and Delete removes it, so "abc" becomes "bc" and commands
    // stays at two.
    WTestInput::PressKey(&memo, VirtualKey::Delete);
    EXPECT_EQ(memo.Text(), "bc");
    EXPECT_EQ(commands.size(), 2u);
}

// The main window's own table: every accelerator reaches its item with the
// focus in the memo box.
TEST(MainWindowAccelerators, EveryOneWorksWithTheFocusInTheMemo)
{
    // This is the memo's item id in the main form's template.
    constexpr int MemoItem = 117;
    const WAcceleratorTable* table = FindAcceleratorTable("ID_MainForm_menuMain");
    ASSERT_NE(table, nullptr);
    WForm form;
    ASSERT_TRUE(form.Create("ID_MainForm"));
    WMenu menu;
    ASSERT_TRUE(menu.Load("ID_MainForm_menuMain"));
    form.SetMenu(&menu);
    ASSERT_TRUE(form.LoadAccelerators("ID_MainForm_menuMain"));
    WTextBox memo;
    ASSERT_TRUE(memo.Bind(&form, MemoItem));
    std::vector<int> fired;
    std::vector<int> expected;
    // For each entry, the test connects its menu item, records the expected id and presses the
    // entry's key with the memo as target.
    for (const WAcceleratorTemplate& entry : table->entries) {
        WMenuItem* item = menu.FindItem(entry.commandId);
        ASSERT_NE(item, nullptr) << entry.commandId;
        item->ClickEvent.Connect([&fired, id = entry.commandId](WEventData&) {
            fired.push_back(id);
            return false;
        });
        expected.push_back(entry.commandId);
        const std::string_view key = entry.key;
        const bool ctrl = key.starts_with("Ctrl+");
        const std::string_view name = ctrl ? key.substr(5) : key;
        // A "Ctrl+" prefix sets ctrl. A one-character name is its own key code; any longer name is
        // read as F plus a number, so "F5" becomes VirtualKey::F1 + 4. std::stoi throws if the
        // rest is not a number.
        const int virtualKey = name.size() == 1 ? name[0] : VirtualKey::F1 + std::stoi(std::string(name.substr(1))) - 1;
        WTestInput::PressKey(&memo, virtualKey, ctrl);
    }
    EXPECT_EQ(fired, expected);
    // No accelerator key may leave a character in the memo.
    EXPECT_EQ(memo.Text(), "");
    // The local menu is destroyed before form, so the menu is detached first.
    form.SetMenu(nullptr);
}

TEST_F(Menus, AcceleratorsOfADisabledItemDoNothing)
{
    menu.FindItem(CommandHelp)->Enable(false);
    // F1 is the help item's key. With the item disabled, pressing it in the tree records nothing.
    WTestInput::PressKey(&tree, VirtualKey::F1);
    EXPECT_TRUE(commands.empty());
}

TEST_F(Controls, APopupMenuAsksTheResponderAndFiresTheChosenItem)
{
    WPopupMenu popup;
    ASSERT_TRUE(popup.Load("ControlsTest_Popup"));
    std::vector<int> clicked;
    popup.FindItem(10003)->ClickEvent.Connect([&](WEventData&) {
        clicked.push_back(10003);
        return false;
    });
    DialogScript script;
    // The script answers the two Track calls in turn. The first chooses 10003; the second gives 0,
    // which chooses nothing, so only one click is recorded.
    script.ExpectPopupMenu(10003).ExpectPopupMenu(0);
    popup.Track(&form);
    popup.Track(&form);
    EXPECT_EQ(clicked, std::vector<int>{10003});
    ASSERT_EQ(script.Shown().size(), 2u);
    // The first shown menu reports only the two commands; the id-0 entry between them is not
    // listed.
    EXPECT_EQ(script.Shown()[0].items, (std::vector<int>{10000, 10003}));
}

}  // namespace
