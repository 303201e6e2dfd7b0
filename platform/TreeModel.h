// The nodes of a tree control and the toolkit model that shows them. Layer
// internal: WTreeView keeps its nodes here and asks the model to tell the
// view of every change.
#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class WImageList;

struct TreeNode;
using TreeNodes = std::vector<TreeNode*>;

// A node's text (UTF-8): a copy of its own, or one the tree keeps for many
// nodes (the names that children repeat). Two words, where a string object
// takes four.
class TreeNodeText {
public:
    TreeNodeText() = default;
    ~TreeNodeText() { Release(); }
    TreeNodeText(const TreeNodeText&) = delete;
    TreeNodeText& operator=(const TreeNodeText&) = delete;
    TreeNodeText& operator=(TreeNodeText&& other) noexcept;

    void SetOwn(std::string_view text);
    void SetShared(std::string_view text);  // text outlives the node
    std::string_view View() const { return {data_, size_}; }

private:
    void Release();
    const char* data_ = "";
    std::uint32_t size_ = 0;
    bool owned_ = false;
};

// One node. Its handle (WTreeNode) is its address, valid until the node is
// deleted; its row among its siblings is kept current by every change, so
// finding a sibling or a parent's place costs nothing.
struct TreeNode {
    TreeNodeText text;
    std::intptr_t data = 0;
    TreeNode* parent = nullptr;
    std::unique_ptr<TreeNodes> children;  // none until the first: most nodes are leaves
    int row = 0;
    int image = 0;
    int stateImage = 0;

    const TreeNodes& Children() const;
    TreeNodes& OwnChildren();
};

// The nodes of one tree, made in blocks: a file's open makes hundreds of
// thousands, and a node of its own allocation each costs the allocator's
// time and room. A deleted node's room goes to the next one made.
class TreeNodePool {
public:
    TreeNode* New();
    void Free(TreeNode* node);  // with its children
    void Clear();               // every node

private:
    static constexpr std::size_t BlockNodes = 512;
    std::vector<std::unique_ptr<TreeNode[]>> blocks_;
    std::size_t usedOfLast_ = BlockNodes;
    std::vector<TreeNode*> free_;
};

class TreeModel : public QAbstractItemModel {
public:
    explicit TreeModel(QObject* owner) : QAbstractItemModel(owner) {}

    // The shown images: state image left of the normal one, one combined
    // icon per pair in use, shared by every node that shows the pair.
    void SetImageLists(const WImageList* images, const WImageList* stateImages);
    QSize IconSize() const;

    const TreeNodes& Roots() const { return roots_; }
    const TreeNodes& Siblings(const TreeNode* parent) const { return parent ? parent->Children() : roots_; }
    // A node of this tree, not yet in it.
    TreeNode* NewNode() { return pool_.New(); }
    // The text given to a child node: one copy of each of the first few
    // distinct texts is kept and shared.
    void SetChildText(TreeNode& node, std::string_view text);
    QModelIndex IndexOf(const TreeNode* node) const;
    static TreeNode* NodeOf(const QModelIndex& index);
    // The indexes the view keeps by node: the current one, the expanded ones.
    QModelIndexList PersistentIndexes() const { return persistentIndexList(); }
    const QIcon& Icon(int image, int stateImage) const;

    // Each is one change of the view: nodes inserted at row under parent
    // (null: the roots); one node removed and deleted with its children;
    // every root taken out (kept by the caller); every node deleted; the
    // roots given again in another order (the same nodes).
    void Insert(TreeNode* parent, int row, TreeNodes nodes);
    void Delete(TreeNode* node);
    TreeNodes TakeRoots();
    void DeleteAll();
    void ReorderRoots(const std::vector<TreeNode*>& order);
    void SetText(TreeNode* node, std::string_view text);

    QModelIndex index(int row, int column, const QModelIndex& parent) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    bool hasChildren(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void IconsChanged(const TreeNode* parent);

    static constexpr std::size_t SharedTextsKept = 64;
    std::set<std::string, std::less<>> sharedTexts_;
    TreeNodePool pool_;
    TreeNodes roots_;
    const WImageList* images_ = nullptr;
    const WImageList* stateImages_ = nullptr;
    mutable std::map<std::pair<int, int>, QIcon> icons_;
};
