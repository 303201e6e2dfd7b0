#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeView>
#include <algorithm>
#include <numeric>
#include <utility>

#include "platform/ControlHook.h"
#include "platform/NativeCollation.h"
#include "platform/TextOrder.h"
#include "platform/TreeModel.h"
#include "platform/WControls.h"

namespace {

TreeNode* NodeOf(WTreeNode node)
{
    return static_cast<TreeNode*>(node.Item());
}

QString FoldedText(const TreeNode& node)
{
    QString folded;
    FoldInto(node.text.View(), folded);
    return folded;
}

// A node made whole, with its children, before it goes into a tree: a root
// keeps a copy of its text, a child shares the text other children repeat.
// Its pair's icon is made now, from the image lists as they are.
TreeNode* MakeNode(const WTreeNodeSpec& spec, TreeModel& model, bool child)
{
    TreeNode* node = model.NewNode();
    if (child) model.SetChildText(*node, spec.text.Std());
    else node->text.SetOwn(spec.text.Std());
    node->data = spec.data;
    node->image = spec.image;
    node->stateImage = spec.stateImage;
    model.Icon(spec.image, spec.stateImage);
    if (spec.children.empty()) return node;
    TreeNodes& children = node->OwnChildren();
    children.reserve(spec.children.size());
    for (const WTreeNodeSpec& childSpec : spec.children) {
        TreeNode* child = MakeNode(childSpec, model, true);
        child->parent = node;
        child->row = static_cast<int>(children.size());
        children.push_back(child);
    }
    return node;
}

// The place of a root's data in the order of insertion, which settles equal
// texts; a root missing there comes after all the others, in its present
// order. The table is made at the first question: most roots never need it.
class InsertionPlaces {
public:
    explicit InsertionPlaces(const std::vector<std::intptr_t>& order) : order_(order) {}
    std::size_t Of(const TreeNode& root)
    {
        if (places_.empty() && !order_.empty()) {
            places_.reserve(order_.size());
            for (std::size_t i = 0; i < order_.size(); ++i) places_.emplace_back(order_[i], i);
            std::sort(places_.begin(), places_.end());
        }
        const auto found = std::lower_bound(places_.begin(), places_.end(), std::make_pair(root.data, std::size_t{0}));
        if (found != places_.end() && found->first == root.data) return found->second;
        return order_.size() + static_cast<std::size_t>(root.row);
    }

private:
    const std::vector<std::intptr_t>& order_;
    std::vector<std::pair<std::intptr_t, std::size_t>> places_;
};

// Whether node lies somewhere below ancestor.
bool IsBelow(const TreeNode* node, const TreeNode* ancestor)
{
    for (const TreeNode* up = node->parent; up; up = up->parent)
        if (up == ancestor) return true;
    return false;
}

// Every node collapsed and the view at its start, as a newly filled tree
// shows.
void ShowFromTheStart(QTreeView& tree)
{
    tree.collapseAll();
    tree.scrollToTop();
    tree.horizontalScrollBar()->setValue(0);
}

}  // namespace

WTreeView::WTreeView() = default;

WTreeView::~WTreeView() = default;

void WTreeView::Attached()
{
    auto* tree = qobject_cast<QTreeView*>(widget_);
    if (!tree) return;
    model_ = dynamic_cast<TreeModel*>(tree->model());
    if (!model_) return;
    model_->SetImageLists(images_, stateImages_);
    ControlHook* hook = hook_;
    QObject::connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, hook,
                     [hook](const QModelIndex& current) {
                         WEventData data;
                         data.node = WTreeNode(TreeModel::NodeOf(current));
                         hook->Fire(&WControl::SelectEvent, data);
                     });
}

QTreeView* WTreeView::Tree() const
{
    return model_ ? qobject_cast<QTreeView*>(widget_) : nullptr;
}

void WTreeView::SetImageList(WImageList* images)
{
    images_ = images;
    RefreshAllIcons();
}

void WTreeView::SetStateImageList(WImageList* images)
{
    stateImages_ = images;
    RefreshAllIcons();
}

void WTreeView::RefreshAllIcons()
{
    QTreeView* tree = Tree();
    if (!tree) return;
    model_->SetImageLists(images_, stateImages_);
    tree->setIconSize(model_->IconSize());
}

WTreeNode WTreeView::InsertNode(WTreeNode parent, const WString& text, int image, int stateImage,
                                std::intptr_t data, bool sorted)
{
    if (!Tree()) return WTreeNode();
    TreeNode* parentNode = NodeOf(parent);
    TreeNodes nodes;
    nodes.push_back(MakeNode({text, image, stateImage, data, {}}, *model_, parentNode != nullptr));
    TreeNode* node = nodes.front();
    const TreeNodes& siblings = model_->Siblings(parentNode);
    std::size_t index = siblings.size();
    if (sorted) {
        // After every sibling that is not greater, so equal texts keep their
        // order; the siblings are in order already.
        const QString folded = FoldedText(*node);
        index = static_cast<std::size_t>(
            std::upper_bound(siblings.begin(), siblings.end(), folded,
                             [](const QString& text, const TreeNode* sibling) {
                                 return CompareFoldedAsNativeControl(FoldedText(*sibling), text) > 0;
                             }) -
            siblings.begin());
    }
    model_->Insert(parentNode, static_cast<int>(index), std::move(nodes));
    return WTreeNode(node);
}

std::vector<WTreeNode> WTreeView::InsertSortedRoots(const std::vector<WTreeNodeSpec>& roots)
{
    return InsertSortedRoots(roots.size(), [&](std::size_t i) { return roots[i]; });
}

std::vector<WTreeNode> WTreeView::InsertSortedRoots(std::size_t count,
                                                    const std::function<WTreeNodeSpec(std::size_t)>& root)
{
    QTreeView* tree = Tree();
    if (!tree || count == 0) return {};

    // The new roots, whole, in the order given, then the roots already
    // there, ranked by text together.
    std::vector<WTreeNode> nodes;
    nodes.reserve(count);
    TextOrder order;
    for (std::size_t i = 0; i < count; ++i) {
        TreeNode* node = MakeNode(root(i), *model_, false);
        nodes.emplace_back(node);
        order.Add(node->text.View());
    }
    const TreeNodes& old = model_->Roots();
    for (const TreeNode* oldRoot : old) order.Add(oldRoot->text.View());
    order.Rank();

    // The new roots stably sorted among themselves, then merged stably with
    // the old ones: a new root goes after every old one that is not greater,
    // as sorted insertions put it. For each old root, how many new ones come
    // before it.
    std::vector<std::size_t> sortedNew = order.Sorted();
    std::erase_if(sortedNew, [&](std::size_t i) { return i >= count; });
    std::vector<std::size_t> newBefore;
    newBefore.reserve(old.size());
    std::size_t gapStart = old.size() + 1;  // where the first new root lands among the old ones
    bool oneGap = true;  // every new root between the same two old ones
    std::size_t next = 0;
    for (std::size_t i = 0; i < old.size(); ++i) {
        const std::size_t before = next;
        while (next < count && order.RankOf(sortedNew[next]) < order.RankOf(count + i)) ++next;
        if (next != before) {
            if (gapStart > old.size()) gapStart = i;
            else oneGap = false;
        }
        newBefore.push_back(next);
    }
    if (next != count) {
        if (gapStart > old.size()) gapStart = old.size();
        else oneGap = false;
    }
    order = TextOrder();
    TreeNodes sorted;
    sorted.reserve(count);
    for (std::size_t i : sortedNew) sorted.push_back(NodeOf(nodes[i]));
    sortedNew = {};

    // Where the new roots all fall in one gap, they go in there at once;
    // otherwise the whole top level is laid out again, keeping the current
    // node and the expanded ones.
    if (oneGap) {
        model_->Insert(nullptr, static_cast<int>(gapStart), std::move(sorted));
        return nodes;
    }
    TreeNode* current = TreeModel::NodeOf(tree->currentIndex());
    std::vector<TreeNode*> expanded;
    for (const QModelIndex& index : model_->PersistentIndexes())
        if (tree->isExpanded(index)) expanded.push_back(TreeModel::NodeOf(index));
    const QSignalBlocker blockSelection(tree->selectionModel());
    tree->setUpdatesEnabled(false);
    TreeNodes oldRoots = model_->TakeRoots();
    TreeNodes merged;
    merged.reserve(oldRoots.size() + sorted.size());
    std::size_t taken = 0;
    for (std::size_t i = 0; i < oldRoots.size(); ++i) {
        while (taken < newBefore[i]) merged.push_back(sorted[taken++]);
        merged.push_back(oldRoots[i]);
    }
    while (taken < sorted.size()) merged.push_back(sorted[taken++]);
    model_->Insert(nullptr, 0, std::move(merged));
    for (TreeNode* node : expanded) tree->setExpanded(model_->IndexOf(node), true);
    if (current) tree->setCurrentIndex(model_->IndexOf(current));
    tree->setUpdatesEnabled(true);
    return nodes;
}

void WTreeView::SortRootsAgain(const std::vector<std::intptr_t>& order)
{
    QTreeView* tree = Tree();
    if (!tree) return;
    const TreeNodes& roots = model_->Roots();
    InsertionPlaces places(order);

    // Most often the order holds already (only a few texts changed, if any):
    // one comparison of neighbours each shows it, cheaper than a key each,
    // and the folded texts go through two buffers without an allocation.
    QString previous;
    QString folded;
    bool sorted = true;
    for (std::size_t i = 0; i < roots.size() && sorted; ++i) {
        FoldInto(roots[i]->text.View(), folded);
        if (i > 0) {
            const int byText = CompareFoldedAsNativeControl(previous, folded);
            sorted = byText < 0 || (byText == 0 && places.Of(*roots[i - 1]) < places.Of(*roots[i]));
        }
        previous.swap(folded);
    }
    if (!sorted) {
        std::vector<std::size_t> placeOf(roots.size());
        for (std::size_t i = 0; i < roots.size(); ++i) placeOf[i] = places.Of(*roots[i]);
        std::vector<std::size_t> indexes(roots.size());
        std::iota(indexes.begin(), indexes.end(), 0);
        {
            TextOrder byText;
            for (const TreeNode* root : roots) byText.Add(root->text.View());
            byText.Rank();
            std::sort(indexes.begin(), indexes.end(), [&](std::size_t a, std::size_t b) {
                const std::uint32_t rankA = byText.RankOf(a);
                const std::uint32_t rankB = byText.RankOf(b);
                return rankA < rankB || (rankA == rankB && placeOf[a] < placeOf[b]);
            });
        }
        std::vector<TreeNode*> reordered;
        reordered.reserve(roots.size());
        for (std::size_t i : indexes) reordered.push_back(roots[i]);
        const QSignalBlocker blockSelection(tree->selectionModel());
        model_->ReorderRoots(reordered);
    }
    ShowFromTheStart(*tree);
}

// The view moves the current node to a neighbour when that node itself goes,
// and the move fires SelectEvent; a current node below the deleted one would
// go unnoticed, leaving nothing selected. So the current node first becomes
// the deleted one, quietly, and the deletion moves it as for any other.
void WTreeView::DeleteNode(WTreeNode node)
{
    QTreeView* tree = Tree();
    if (!tree) return;
    TreeNode* deleted = NodeOf(node);
    TreeNode* current = TreeModel::NodeOf(tree->currentIndex());
    if (deleted && current && IsBelow(current, deleted)) {
        const QSignalBlocker quietly(tree->selectionModel());
        tree->setCurrentIndex(model_->IndexOf(deleted));
    }
    model_->Delete(deleted);
}

// The selection goes first, as the program hears: no node is selected.
void WTreeView::DeleteAll()
{
    QTreeView* tree = Tree();
    if (!tree) return;
    tree->selectionModel()->clear();
    model_->DeleteAll();
}

void WTreeView::SelectNode(WTreeNode node)
{
    QTreeView* tree = Tree();
    if (!tree) return;
    const QModelIndex index = model_->IndexOf(NodeOf(node));
    tree->setCurrentIndex(index);
    if (node) tree->scrollTo(index);
}

WTreeNode WTreeView::SelectedNode() const
{
    QTreeView* tree = Tree();
    return tree ? WTreeNode(TreeModel::NodeOf(tree->currentIndex())) : WTreeNode();
}

WTreeNode WTreeView::Parent(WTreeNode node) const
{
    return node ? WTreeNode(NodeOf(node)->parent) : WTreeNode();
}

WTreeNode WTreeView::FirstRoot() const
{
    return Tree() && !model_->Roots().empty() ? WTreeNode(model_->Roots().front()) : WTreeNode();
}

WTreeNode WTreeView::NextSibling(WTreeNode node) const
{
    if (!Tree() || !node) return WTreeNode();
    const TreeNodes& siblings = model_->Siblings(NodeOf(node)->parent);
    const auto next = static_cast<std::size_t>(NodeOf(node)->row) + 1;
    return next < siblings.size() ? WTreeNode(siblings[next]) : WTreeNode();
}

WTreeNode WTreeView::FirstChild(WTreeNode node) const
{
    if (!node || NodeOf(node)->Children().empty()) return WTreeNode();
    return WTreeNode(NodeOf(node)->Children().front());
}

WTreeNode WTreeView::NodeAt(int x, int y) const
{
    QTreeView* tree = Tree();
    return tree ? WTreeNode(TreeModel::NodeOf(tree->indexAt(QPoint(x, y)))) : WTreeNode();
}

WString WTreeView::NodeText(WTreeNode node) const
{
    return node ? WString(NodeOf(node)->text.View()) : WString();
}

void WTreeView::SetNodeText(WTreeNode node, const WString& text)
{
    if (node && Tree()) model_->SetText(NodeOf(node), text.Std());
}

std::intptr_t WTreeView::NodeData(WTreeNode node) const
{
    return node ? NodeOf(node)->data : 0;
}

int WTreeView::NodeImage(WTreeNode node) const
{
    return node ? NodeOf(node)->image : -1;
}

int WTreeView::NodeStateImage(WTreeNode node) const
{
    return node ? NodeOf(node)->stateImage : 0;
}

int WTreeView::RootCount() const
{
    return Tree() ? static_cast<int>(model_->Roots().size()) : 0;
}
