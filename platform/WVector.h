// A list of pointers to objects in insertion order. Remove only unlists an
// object; Delete and DeleteAll also delete it.
#pragma once

#include <cstddef>
#include <vector>

template <class T>
class WVector {
public:
    explicit WVector(std::size_t growBy = 10) : growBy_(growBy) {}
    ~WVector() = default;
    WVector(const WVector&) = delete;
    WVector& operator=(const WVector&) = delete;

    bool Add(T* item)
    {
        if (!item) return false;
        if (items_.size() == items_.capacity()) items_.reserve(items_.size() + growBy_);
        items_.push_back(item);
        return true;
    }
    std::size_t Count() const { return items_.size(); }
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
    std::vector<T*> items_;
    std::size_t growBy_;
};
