/*
 * Nodes come from a pool that hands them out of 512-node blocks, linked by parent pointers and
 * child lists; each change here renumbers the siblings it shifts, so a node's row matches its
 * place and IndexOf needs only the node. The model overrides read this as one column, and each
 * public change wraps its edit in the matching begin/end calls or signal. Icons are composed per
 * image pair on first use and cached until the image lists change.
 */
#include "platform/TreeModel.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <utility>

#include "platform/WImages.h"

namespace {

int Width(const WImageList* images)
{
    return images ? images->Width() : 0;
}

int Height(const WImageList* images)
{
    return images ? images->Height() : 0;
}

// The state image stands left of the normal one, as the native control
// draws them; a node without one keeps the room empty so the texts align.
QIcon NodeIcon(const WImageList* images, const WImageList* stateImages, int image, int stateImage)
{
    // Room for both lists even when one image is missing: state and normal lists of 16 by 16 give
    // 32 by 16, the normal image at x 16.
    const int width = Width(images) + Width(stateImages);
    const int height = std::max(Height(images), Height(stateImages));
    if (width == 0 || height == 0) return QIcon();
    const QPixmap* normal = images ? images->Image(image) : nullptr;
    // A state image of 0 means none.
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

// The rows of nodes[from] on, after nodes came or went before them.
void Renumber(TreeNodes& nodes, std::size_t from)
{
    for (std::size_t i = from; i < nodes.size(); ++i) nodes[i]->row = static_cast<int>(i);
}

}  // namespace

TreeNodeText& TreeNodeText::operator=(TreeNodeText&& other) noexcept
{
    if (this != &other) {
        Release();
        // The source is left empty and non-owning, so its destructor frees nothing this one now
        // holds.
        data_ = std::exchange(other.data_, "");
        size_ = std::exchange(other.size_, 0);
        owned_ = std::exchange(other.owned_, false);
    }
    return *this;
}

void TreeNodeText::SetOwn(std::string_view text)
{
    // Copied before Release, so text may point into this node's own text; the copy has no
    // terminator, and an empty text allocates nothing.
    char* copy = text.empty() ? nullptr : new char[text.size()];
    std::copy(text.begin(), text.end(), copy);
    Release();
    data_ = copy ? copy : "";
    size_ = static_cast<std::uint32_t>(text.size());
    owned_ = copy != nullptr;
}

void TreeNodeText::SetShared(std::string_view text)
{
    Release();
    data_ = text.data();
    size_ = static_cast<std::uint32_t>(text.size());
}

void TreeNodeText::Release()
{
    if (owned_) delete[] data_;
    data_ = "";
    size_ = 0;
    owned_ = false;
}

const TreeNodes& TreeNode::Children() const
{
    static const TreeNodes none;
    // Leaves share one static empty list, so callers iterate without a null check.
    return children ? *children : none;
}

TreeNodes& TreeNode::OwnChildren()
{
    if (!children) children = std::make_unique<TreeNodes>();
    return *children;
}

TreeNode* TreeNodePool::New()
{
    // Freed nodes are reused first; usedOfLast_ starts full, so the first call allocates a block.
    // Blocks never move, so addresses stay valid.
    if (!free_.empty()) {
        TreeNode* node = free_.back();
        free_.pop_back();
        return node;
    }
    if (usedOfLast_ == BlockNodes) {
        blocks_.push_back(std::make_unique<TreeNode[]>(BlockNodes));
        usedOfLast_ = 0;
    }
    return &blocks_.back()[usedOfLast_++];
}

void TreeNodePool::Free(TreeNode* node)
{
    // Descendants go first; the reset drops the text and child list. The node stays in its
    // parent's list: Delete erases it before.
    for (TreeNode* child : node->Children()) Free(child);
    *node = TreeNode();
    free_.push_back(node);
}

void TreeNodePool::Clear()
{
    // Every node ever made goes, roots taken by TakeRoots included; the count set full makes the
    // next New allocate.
    blocks_.clear();
    free_.clear();
    usedOfLast_ = BlockNodes;
}

void TreeModel::SetImageLists(const WImageList* images, const WImageList* stateImages)
{
    images_ = images;
    stateImages_ = stateImages;
    // The cached icons came from the old lists; then every node in the tree is told.
    icons_.clear();
    IconsChanged(nullptr);
}

QSize TreeModel::IconSize() const
{
    return QSize(Width(images_) + Width(stateImages_), std::max(Height(images_), Height(stateImages_)));
}

const QIcon& TreeModel::Icon(int image, int stateImage) const
{
    const auto key = std::make_pair(image, stateImage);
    auto found = icons_.find(key);
    // The reference stays valid until SetImageLists clears the map: map entries never move.
    if (found == icons_.end()) found = icons_.emplace(key, NodeIcon(images_, stateImages_, image, stateImage)).first;
    return found->second;
}

// Every node shows its icon again: one notice per list of siblings.
void TreeModel::IconsChanged(const TreeNode* parent)
{
    const TreeNodes& nodes = Siblings(parent);
    if (nodes.empty()) return;
    emit dataChanged(IndexOf(nodes.front()), IndexOf(nodes.back()), {Qt::DecorationRole});
    for (const TreeNode* node : nodes) IconsChanged(node);
}

QModelIndex TreeModel::IndexOf(const TreeNode* node) const
{
    // A null node is the invisible root.
    return node ? createIndex(node->row, 0, const_cast<TreeNode*>(node)) : QModelIndex();
}

TreeNode* TreeModel::NodeOf(const QModelIndex& index)
{
    return index.isValid() ? static_cast<TreeNode*>(index.internalPointer()) : nullptr;
}

void TreeModel::Insert(TreeNode* parent, int row, TreeNodes nodes)
{
    if (nodes.empty()) return;
    TreeNodes& siblings = parent ? parent->OwnChildren() : roots_;
    row = std::clamp(row, 0, static_cast<int>(siblings.size()));
    for (TreeNode* node : nodes) node->parent = parent;
    // The view hears of the rows before the list changes, as the model contract requires.
    beginInsertRows(IndexOf(parent), row, row + static_cast<int>(nodes.size()) - 1);
    siblings.insert(siblings.begin() + row, nodes.begin(), nodes.end());
    // The inserted nodes and every sibling pushed down get their new rows.
    Renumber(siblings, static_cast<std::size_t>(row));
    endInsertRows();
}

// The node goes out of the model before it is deleted, so that nothing the
// view hears during the removal finds it half gone.
void TreeModel::Delete(TreeNode* node)
{
    if (!node) return;
    TreeNodes& siblings = node->parent ? node->parent->OwnChildren() : roots_;
    const int row = node->row;
    beginRemoveRows(IndexOf(node->parent), row, row);
    siblings.erase(siblings.begin() + row);
    Renumber(siblings, static_cast<std::size_t>(row));
    endRemoveRows();
    pool_.Free(node);
}

TreeNodes TreeModel::TakeRoots()
{
    if (roots_.empty()) return {};
    beginRemoveRows(QModelIndex(), 0, static_cast<int>(roots_.size()) - 1);
    TreeNodes taken = std::move(roots_);
    // A moved-from vector is only valid, so it is cleared to be surely empty.
    roots_.clear();
    endRemoveRows();
    // The taken nodes stay allocated in the pool; DeleteAll frees them with the rest.
    return taken;
}

void TreeModel::DeleteAll()
{
    beginResetModel();
    roots_.clear();
    pool_.Clear();
    endResetModel();
}

// The same roots in another order, as a change of layout: the view keeps
// what it holds by node (the current one, the expanded ones), moved to their
// new rows.
void TreeModel::ReorderRoots(const std::vector<TreeNode*>& order)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    roots_ = order;
    Renumber(roots_, 0);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    // Each kept index is rebuilt from its node's new row; indexes below the roots keep their rows.
    for (const QModelIndex& index : before) after.append(createIndex(NodeOf(index)->row, index.column(), NodeOf(index)));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TreeModel::SetChildText(TreeNode& node, std::string_view text)
{
    auto found = sharedTexts_.find(text);
    // The transparent comparator finds a string_view without a temporary string. Only the first 64
    // distinct texts are kept, later ones copied per node; a kept string sits in a set node that
    // never moves, so shared views stay valid.
    if (found == sharedTexts_.end() && sharedTexts_.size() < SharedTextsKept) found = sharedTexts_.emplace(text).first;
    if (found != sharedTexts_.end()) node.text.SetShared(*found);
    else node.text.SetOwn(text);
}

void TreeModel::SetText(TreeNode* node, std::string_view text)
{
    // Always a copy of its own, even for a text the shared set holds.
    node->text.SetOwn(text);
    const QModelIndex index = IndexOf(node);
    emit dataChanged(index, index, {Qt::DisplayRole});
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const TreeNodes& nodes = Siblings(NodeOf(parent));
    // Only column 0 exists; a row out of range gives an invalid index.
    if (column != 0 || row < 0 || row >= static_cast<int>(nodes.size())) return QModelIndex();
    return createIndex(row, 0, nodes[static_cast<std::size_t>(row)]);
}

QModelIndex TreeModel::parent(const QModelIndex& child) const
{
    const TreeNode* node = NodeOf(child);
    return node ? IndexOf(node->parent) : QModelIndex();
}

int TreeModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has children, as the toolkit's models expect.
    if (parent.column() > 0) return 0;
    return static_cast<int>(Siblings(NodeOf(parent)).size());
}

int TreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool TreeModel::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

QVariant TreeModel::data(const QModelIndex& index, int role) const
{
    const TreeNode* node = NodeOf(index);
    if (!node) return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    // Decoded from UTF-8 for display and editing alike.
    case Qt::EditRole: return QString::fromUtf8(node->text.View().data(), static_cast<qsizetype>(node->text.View().size()));
    case Qt::DecorationRole: return Icon(node->image, node->stateImage);
    default: return QVariant();
    }
}

// A node is chosen, not checked, dragged or edited, as in the native control.
Qt::ItemFlags TreeModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}
