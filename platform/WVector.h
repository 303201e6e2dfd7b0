// A list of pointers to objects in insertion order. Remove only unlists an
// object (the others keep their order); Delete and DeleteAll also delete it.
// The room grows geometrically, so adding is of constant cost on average even
// for a list of a million entries.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

template <class T>
class WVector {
public:
    // firstRoom: how many entries the first addition makes room for.
    explicit WVector(std::size_t firstRoom = 10) : firstRoom_(firstRoom) {}
    ~WVector() = default;
    WVector(const WVector&) = delete;
    WVector& operator=(const WVector&) = delete;

    bool Add(T* item)
    {
        if (!item) return false;
        if (items_.size() == items_.capacity())
            items_.reserve(std::max({items_.size() * GrowthFactor, firstRoom_, std::size_t{1}}));
        items_.push_back(item);
        return true;
    }
    std::size_t Count() const { return items_.size(); }
    // How many entries fit before the list must move.
    std::size_t Capacity() const { return items_.capacity(); }
    bool IsEmpty() const { return items_.empty(); }
    T* operator[](std::size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
    // Position of item, or -1.
    long Find(const T* item) const
    {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == item) return static_cast<long>(i);
        return -1;
    }
    T* Remove(std::size_t index)
    {
        if (index >= items_.size()) return nullptr;
        T* item = items_[index];
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        return item;
    }
    bool RemoveItem(const T* item)
    {
        const long at = Find(item);
        if (at < 0) return false;
        Remove(static_cast<std::size_t>(at));
        return true;
    }
    void Delete(std::size_t index) { delete Remove(index); }
    void DeleteAll()
    {
        std::vector<T*> items;
        items.swap(items_);
        for (T* item : items) delete item;
    }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    static constexpr std::size_t GrowthFactor = 2;
    std::vector<T*> items_;
    std::size_t firstRoom_;
};
