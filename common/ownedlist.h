#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

// An ordered list that owns its records. References returned by Get stay valid until the
// record itself is removed, whatever is added or removed elsewhere in the list.
template <typename Record>
class OwnedList {
public:
    int Add(Record value)
    {
        items.push_back(std::make_unique<Record>(std::move(value)));
        return Count() - 1;
    }
    Record &Get(int Index) { return *items.at(checked(Index)); }
    const Record &Get(int Index) const { return *items.at(checked(Index)); }
    int Count() const { return static_cast<int>(items.size()); }
    bool IsEmpty() const { return items.empty(); }
    void Delete(int Index) { items.erase(items.begin() + checked(Index)); }
    void Clear() { items.clear(); }

    // Orders the records with a comparison that returns <0, 0 or >0 like a C compare function.
    template <typename Compare>
    void Sort(Compare compare)
    {
        std::sort(items.begin(), items.end(), [&](const auto &a, const auto &b) { return compare(*a, *b) < 0; });
    }

private:
    std::size_t checked(int Index) const
    {
        if (Index < 0 || Index >= Count())
            throw std::out_of_range("list index out of bounds");
        return static_cast<std::size_t>(Index);
    }
    std::vector<std::unique_ptr<Record>> items;
};
