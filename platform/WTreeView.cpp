#include <QCollatorSortKey>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/ControlHook.h"
#include "platform/NativeCollation.h"
#include "platform/WQtText.h"
#include "platform/WControls.h"
#include "platform/WImages.h"

namespace {

constexpr int DataRole = Qt::UserRole;
constexpr int ImageRole = Qt::UserRole + 1;
constexpr int StateImageRole = Qt::UserRole + 2;

}  // namespace

// The combined state and normal images of a tree, made once per pair in use
// and shared by every node that shows the pair. It belongs to the tree's
// widget, as the nodes do.
class TreeIconCache : public QObject {
public:
    explicit TreeIconCache(QObject* owner) : QObject(owner) {}
    void SetLists(const WImageList* images, const WImageList* stateImages)
    {
        images_ = images;
        stateImages_ = stateImages;
        icons_.clear();
    }
    const QIcon& Icon(int image, int stateImage);

private:
    const WImageList* images_ = nullptr;
    const WImageList* stateImages_ = nullptr;
    std::map<std::pair<int, int>, QIcon> icons_;
};

namespace {

// A node keeps the program's values in members of its own rather than in the
// toolkit's list of roles, which grows by an allocation per value: opening a
// million measurements makes a million nodes. Its icon is the tree's shared
// one for its pair of images, asked for when it is shown.
class NodeItem : public QTreeWidgetItem {
public:
    explicit NodeItem(TreeIconCache* icons) : icons_(icons) {}
    QVariant data(int column, int role) const override
    {
        if (column != 0) return QTreeWidgetItem::data(column, role);
        switch (role) {
        case DataRole: return QVariant::fromValue<qlonglong>(data_);
        case ImageRole: return image_;
        case StateImageRole: return stateImage_;
        case Qt::DecorationRole: return icons_->Icon(image_, stateImage_);
        default: return QTreeWidgetItem::data(column, role);
        }
    }
    // None of these is shown, so the view need not hear of a change.
    void setData(int column, int role, const QVariant& value) override
    {
        if (column != 0) return QTreeWidgetItem::setData(column, role, value);
        switch (role) {
        case DataRole: data_ = value.toLongLong(); break;
        case ImageRole: image_ = value.toInt(); break;
        case StateImageRole: stateImage_ = value.toInt(); break;
        default: QTreeWidgetItem::setData(column, role, value);
        }
    }
    // The shared icon changed (new image lists): the view shows it again.
    void IconChanged() { emitDataChanged(); }

private:
    TreeIconCache* icons_;
    qlonglong data_ = 0;
    int image_ = 0;
    int stateImage_ = 0;
};

QTreeWidgetItem* ItemOf(WTreeNode node)
{
    return static_cast<QTreeWidgetItem*>(node.Item());
}

int Width(const WImageList* images)
{
    return images ? images->Width() : 0;
}

int Height(const WImageList* images)
{
    return images ? images->Height() : 0;
}

void ForEachItem(QTreeWidgetItem* item, const std::function<void(QTreeWidgetItem*)>& visit)
{
    visit(item);
    for (int i = 0; i < item->childCount(); ++i) ForEachItem(item->child(i), visit);
}

// The state image stands left of the normal one, as the native control
// draws them; a node without one keeps the room empty so the texts align.
QIcon NodeIcon(const WImageList* images, const WImageList* stateImages, int image, int stateImage)
{
    const int width = Width(images) + Width(stateImages);
    const int height = std::max(Height(images), Height(stateImages));
    if (width == 0 || height == 0) return QIcon();
    const QPixmap* normal = images ? images->Image(image) : nullptr;
    const QPixmap* state = stateImage > 0 && stateImages ? stateImages->Image(stateImage) : nullptr;
    if (!normal && !state) return QIcon();
    QPixmap combined(width, height);
    combined.fill(Qt::transparent);
    QPainter painter(&combined);
    if (state) painter.drawPixmap(0, 0, *state);
    if (normal) painter.drawPixmap(Width(stateImages), 0, *normal);
    painter.end();
    return QIcon(combined);
}

}  // namespace

const QIcon& TreeIconCache::Icon(int image, int stateImage)
{
    const auto key = std::make_pair(image, stateImage);
    auto found = icons_.find(key);
    if (found == icons_.end()) found = icons_.emplace(key, NodeIcon(images_, stateImages_, image, stateImage)).first;
    return found->second;
}

namespace {

QString FoldedText(const QTreeWidgetItem* item)
{
    return item->text(0).toCaseFolded();
}

// The texts that children of many roots repeat (the names of kinds), one
// copy each, shared by the nodes; a batch keeps the first few it meets.
class SharedTexts {
public:
    QString Text(const WString& text)
    {
        const auto found = texts_.find(text.Std());
        if (found != texts_.end()) return found->second;
        QString converted = ToQString(text);
        if (texts_.size() < Kept) texts_.emplace(text.Std(), converted);
        return converted;
    }

private:
    static constexpr std::size_t Kept = 64;
    std::map<std::string, QString> texts_;
};

// A node made whole, with its children, before it goes into a tree. Its
// pair's icon is made now, from the image lists as they are; its children's
// texts come from the shared ones.
QTreeWidgetItem* MakeItem(const WTreeNodeSpec& spec, const QString& text, TreeIconCache& icons, SharedTexts& childTexts)
{
    auto* item = new NodeItem(&icons);
    item->setText(0, text);
    item->setData(0, DataRole, QVariant::fromValue<qlonglong>(spec.data));
    item->setData(0, ImageRole, spec.image);
    item->setData(0, StateImageRole, spec.stateImage);
    icons.Icon(spec.image, spec.stateImage);
    if (!spec.children.empty()) {
        QList<QTreeWidgetItem*> children;
        children.reserve(static_cast<qsizetype>(spec.children.size()));
        for (const WTreeNodeSpec& child : spec.children)
            children.append(MakeItem(child, childTexts.Text(child.text), icons, childTexts));
        item->addChildren(children);
    }
    return item;
}

struct SortedItem {
    QTreeWidgetItem* item;
    QCollatorSortKey key;
};

bool ComesBefore(const SortedItem& a, const SortedItem& b)
{
    return a.key.compare(b.key) < 0;
}

// The place of a root's data in the order of insertion, which settles equal
// texts; a root missing there comes after all the others, in its present
// order. The table is made at the first question: most roots never need it.
class InsertionPlaces {
public:
    explicit InsertionPlaces(const std::vector<std::intptr_t>& order) : order_(order) {}
    std::size_t Of(const QTreeWidgetItem* root, int row)
    {
        if (places_.empty() && !order_.empty()) {
            places_.reserve(order_.size());
            for (std::size_t i = 0; i < order_.size(); ++i) places_.emplace_back(order_[i], i);
            std::sort(places_.begin(), places_.end());
        }
        const qlonglong data = root->data(0, DataRole).toLongLong();
        const auto found = std::lower_bound(places_.begin(), places_.end(), std::make_pair(data, std::size_t{0}));
        if (found != places_.end() && found->first == data) return found->second;
        return order_.size() + static_cast<std::size_t>(row);
    }

private:
    const std::vector<std::intptr_t>& order_;
    std::vector<std::pair<qlonglong, std::size_t>> places_;
};

struct KeyedRoot {
    QCollatorSortKey key;
    std::size_t place;
    QTreeWidgetItem* item;
};

// The text case-folded into buffer, whose room is used again.
void FoldInto(const QString& text, QString& buffer)
{
    buffer.resize(0);
    buffer.append(text);
    buffer = std::move(buffer).toCaseFolded();
}

// The top level replaced by the same roots in another order (with new ones
// among them, perhaps): the current node stays, the expanded ones too when
// keepExpanded (otherwise every node ends collapsed), and no selection change
// is heard of.
void LayOutRootsAgain(QTreeWidget& tree, const QList<QTreeWidgetItem*>& roots, bool keepExpanded)
{
    QTreeWidgetItem* current = tree.currentItem();
    std::vector<QTreeWidgetItem*> expanded;
    for (int i = 0; keepExpanded && i < tree.topLevelItemCount(); ++i)
        ForEachItem(tree.topLevelItem(i), [&](QTreeWidgetItem* item) {
            if (item->isExpanded()) expanded.push_back(item);
        });
    const QSignalBlocker blockTree(&tree);
    const QSignalBlocker blockSelection(tree.selectionModel());
    tree.setUpdatesEnabled(false);
    tree.invisibleRootItem()->takeChildren();
    tree.insertTopLevelItems(0, roots);
    for (QTreeWidgetItem* item : expanded) item->setExpanded(true);
    if (current) tree.setCurrentItem(current);
    tree.setUpdatesEnabled(true);
}

// Every node collapsed and the view at its start, as a newly filled tree
// shows.
void ShowFromTheStart(QTreeWidget& tree)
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
    auto* tree = qobject_cast<QTreeWidget*>(widget_);
    if (!tree) return;
    icons_ = new TreeIconCache(tree);
    icons_->SetLists(images_, stateImages_);
    ControlHook* hook = hook_;
    QObject::connect(tree, &QTreeWidget::currentItemChanged, hook, [hook](QTreeWidgetItem* current) {
        WEventData data;
        data.node = WTreeNode(current);
        hook->Fire(&WControl::SelectEvent, data);
    });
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
    auto* tree = qobject_cast<QTreeWidget*>(widget_);
    if (!tree) return;
    icons_->SetLists(images_, stateImages_);
    tree->setIconSize(QSize(Width(images_) + Width(stateImages_), std::max(Height(images_), Height(stateImages_))));
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        ForEachItem(tree->topLevelItem(i), [this](QTreeWidgetItem* item) {
            auto* node = static_cast<NodeItem*>(item);
            icons_->Icon(node->data(0, ImageRole).toInt(), node->data(0, StateImageRole).toInt());
            node->IconChanged();
        });
}

WTreeNode WTreeView::InsertNode(WTreeNode parent, const WString& text, int image, int stateImage,
                                std::intptr_t data, bool sorted)
{
    auto* tree = qobject_cast<QTreeWidget*>(widget_);
    if (!tree) return WTreeNode();
    QTreeWidgetItem* parentItem = ItemOf(parent);
    SharedTexts noChildren;
    QTreeWidgetItem* item = MakeItem({text, image, stateImage, data, {}}, ToQString(text), *icons_, noChildren);
    const int count = parentItem ? parentItem->childCount() : tree->topLevelItemCount();
    int index = count;
    if (sorted) {
        const QString folded = FoldedText(item);
        // After every sibling that is not greater, so equal texts keep their
        // order; the siblings are in order already, so a binary search finds
        // the place.
        int low = 0;
        int high = count;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            QTreeWidgetItem* sibling = parentItem ? parentItem->child(middle) : tree->topLevelItem(middle);
            if (CompareFoldedAsNativeControl(FoldedText(sibling), folded) > 0)
                high = middle;
            else low = middle + 1;
        }
        index = low;
    }
    if (parentItem) parentItem->insertChild(index, item);
    else tree->insertTopLevelItem(index, item);
    return WTreeNode(item);
}

std::vector<WTreeNode> WTreeView::InsertSortedRoots(const std::vector<WTreeNodeSpec>& roots)
{
    return InsertSortedRoots(roots.size(), [&](std::size_t i) { return roots[i]; });
}

std::vector<WTreeNode> WTreeView::InsertSortedRoots(std::size_t count,
                                                    const std::function<WTreeNodeSpec(std::size_t)>& root)
{
    auto* tree = qobject_cast<QTreeWidget*>(widget_);
    if (!tree || count == 0) return {};

    // The new roots, whole, in the order given, each with its sort key made
    // once from its folded text (through one reused buffer); then stably
    // sorted among themselves.
    std::vector<SortedItem> added;
    added.reserve(count);
    std::vector<WTreeNode> nodes;
    nodes.reserve(count);
    QString folded;
    SharedTexts childTexts;
    for (std::size_t i = 0; i < count; ++i) {
        const WTreeNodeSpec spec = root(i);
        QTreeWidgetItem* item = MakeItem(spec, ToQString(spec.text), *icons_, childTexts);
        FoldInto(item->text(0), folded);
        added.push_back({item, FoldedSortKey(folded)});
        nodes.emplace_back(item);
    }
    std::stable_sort(added.begin(), added.end(), ComesBefore);

    // A stable merge with the roots already there: a new root goes after
    // every old one that is not greater, as sorted insertions put it. For
    // each old root, how many new ones come before it.
    const int oldCount = tree->topLevelItemCount();
    std::vector<std::size_t> newBefore;
    newBefore.reserve(static_cast<std::size_t>(oldCount));
    int gapStart = -1;  // where the first new root lands among the old ones
    bool oneGap = true;  // every new root between the same two old ones
    std::size_t next = 0;
    for (int i = 0; i < oldCount; ++i) {
        FoldInto(tree->topLevelItem(i)->text(0), folded);
        const QCollatorSortKey oldKey = FoldedSortKey(folded);
        const std::size_t before = next;
        while (next < added.size() && added[next].key.compare(oldKey) < 0) ++next;
        if (next != before) {
            if (gapStart < 0) gapStart = i;
            else oneGap = false;
        }
        newBefore.push_back(next);
    }
    if (next != added.size()) {
        if (gapStart < 0) gapStart = oldCount;
        else oneGap = false;
    }

    // The keys go before the toolkit takes the nodes, so they are not held
    // at the same time as its rows.
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(count) + (oneGap ? 0 : oldCount));
    std::size_t taken = 0;
    for (int i = 0; !oneGap && i < oldCount; ++i) {
        while (taken < newBefore[static_cast<std::size_t>(i)]) items.append(added[taken++].item);
        items.append(tree->topLevelItem(i));
    }
    while (taken < added.size()) items.append(added[taken++].item);
    added = {};
    newBefore = {};

    // Where the new roots all fall in one gap, they go in there at once;
    // otherwise the whole top level is laid out again, keeping the current
    // node and the expanded ones.
    if (oneGap) {
        tree->setUpdatesEnabled(false);
        tree->insertTopLevelItems(gapStart, items);
        tree->setUpdatesEnabled(true);
    } else {
        LayOutRootsAgain(*tree, items, true);
    }
    return nodes;
}

void WTreeView::SortRootsAgain(const std::vector<std::intptr_t>& order)
{
    auto* tree = qobject_cast<QTreeWidget*>(widget_);
    if (!tree) return;
    const int count = tree->topLevelItemCount();
    InsertionPlaces places(order);

    // Most often the order holds already (only a few texts changed, if any):
    // one comparison of neighbours each shows it, cheaper than a key each,
    // and the folded texts go through two buffers without an allocation.
    QString previous;
    QString folded;
    bool sorted = true;
    for (int i = 0; i < count && sorted; ++i) {
        FoldInto(tree->topLevelItem(i)->text(0), folded);
        if (i > 0) {
            const int byText = CompareFoldedAsNativeControl(previous, folded);
            sorted = byText < 0 ||
                     (byText == 0 && places.Of(tree->topLevelItem(i - 1), i - 1) < places.Of(tree->topLevelItem(i), i));
        }
        previous.swap(folded);
    }
    if (sorted) {
        ShowFromTheStart(*tree);
        return;
    }

    std::vector<KeyedRoot> keyed;
    keyed.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* item = tree->topLevelItem(i);
        keyed.push_back({FoldedSortKey(FoldedText(item)), places.Of(item, i), item});
    }
    std::sort(keyed.begin(), keyed.end(), [](const KeyedRoot& a, const KeyedRoot& b) {
        const int byText = a.key.compare(b.key);
        return byText < 0 || (byText == 0 && a.place < b.place);
    });
    QList<QTreeWidgetItem*> items;
    items.reserve(count);
    for (const KeyedRoot& entry : keyed) items.append(entry.item);
    keyed = {};
    LayOutRootsAgain(*tree, items, false);
    ShowFromTheStart(*tree);
}

void WTreeView::DeleteNode(WTreeNode node)
{
    if (qobject_cast<QTreeWidget*>(widget_)) delete ItemOf(node);
}

void WTreeView::DeleteAll()
{
    if (auto* tree = qobject_cast<QTreeWidget*>(widget_)) tree->clear();
}

void WTreeView::SelectNode(WTreeNode node)
{
    auto* tree = qobject_cast<QTreeWidget*>(widget_);
    if (!tree) return;
    tree->setCurrentItem(ItemOf(node));
    if (node) tree->scrollToItem(ItemOf(node));
}

WTreeNode WTreeView::SelectedNode() const
{
    auto* tree = qobject_cast<QTreeWidget*>(widget_);
    return tree ? WTreeNode(tree->currentItem()) : WTreeNode();
}

WTreeNode WTreeView::Parent(WTreeNode node) const
{
    return node ? WTreeNode(ItemOf(node)->parent()) : WTreeNode();
}

WTreeNode WTreeView::FirstRoot() const
{
    auto* tree = qobject_cast<QTreeWidget*>(widget_);
    return tree && tree->topLevelItemCount() > 0 ? WTreeNode(tree->topLevelItem(0)) : WTreeNode();
}

// The toolkit finds an item's row by a linear search, so a walk over the
// roots would cost time quadratic in their number. A walk asks for the sibling
// of the node it was given last: that node's row is remembered and checked,
// and only another node is searched for.
WTreeNode WTreeView::NextSibling(WTreeNode node) const
{
    auto* tree = qobject_cast<QTreeWidget*>(widget_);
    if (!tree || !node) return WTreeNode();
    QTreeWidgetItem* item = ItemOf(node);
    QTreeWidgetItem* parent = item->parent();
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    const auto at = [&](int row) { return parent ? parent->child(row) : tree->topLevelItem(row); };
    int row = lastSiblingRow_;
    if (row < 0 || row >= count || at(row) != item)
        row = parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item);
    const int next = row + 1;
    if (next >= count) return WTreeNode();
    lastSiblingRow_ = next;
    return WTreeNode(at(next));
}

WTreeNode WTreeView::FirstChild(WTreeNode node) const
{
    if (!node || ItemOf(node)->childCount() == 0) return WTreeNode();
    return WTreeNode(ItemOf(node)->child(0));
}

WTreeNode WTreeView::NodeAt(int x, int y) const
{
    auto* tree = qobject_cast<QTreeWidget*>(widget_);
    return tree ? WTreeNode(tree->itemAt(x, y)) : WTreeNode();
}

WString WTreeView::NodeText(WTreeNode node) const
{
    return node ? FromQString(ItemOf(node)->text(0)) : WString();
}

void WTreeView::SetNodeText(WTreeNode node, const WString& text)
{
    if (node) ItemOf(node)->setText(0, ToQString(text));
}

std::intptr_t WTreeView::NodeData(WTreeNode node) const
{
    return node ? static_cast<std::intptr_t>(ItemOf(node)->data(0, DataRole).toLongLong()) : 0;
}

int WTreeView::NodeImage(WTreeNode node) const
{
    return node ? ItemOf(node)->data(0, ImageRole).toInt() : -1;
}

int WTreeView::NodeStateImage(WTreeNode node) const
{
    return node ? ItemOf(node)->data(0, StateImageRole).toInt() : 0;
}

int WTreeView::RootCount() const
{
    auto* tree = qobject_cast<QTreeWidget*>(widget_);
    return tree ? tree->topLevelItemCount() : 0;
}
