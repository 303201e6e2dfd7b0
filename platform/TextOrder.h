// The order of many texts as the sorted tree puts them, made with one
// collation key per distinct text: the roots of a result file
// repeat their texts (a memory slot used again for the same kind). Layer
// internal.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

class TextOrder {
public:
    // The next text, numbered from 0; it must stay where it is until Rank.
    // Adding each while it is at hand spares reading it again.
    void Add(std::string_view text);
    // Ranks the texts added; nothing is added after.
    void Rank();

    // The place of text i among the distinct texts; equal in the order
    // (case-folded, collated equal) is equal rank.
    std::uint32_t RankOf(std::size_t i) const { return rankOf_[i]; }
    // The indexes stably sorted by rank: equal texts keep the order of i.
    std::vector<std::size_t> Sorted() const;

private:
    std::unordered_map<std::string_view, std::uint32_t> seen_;  // each distinct text's number
    std::vector<std::string_view> distinct_;
    std::vector<std::uint32_t> rankOf_;  // the distinct text's number, then the rank
    std::uint32_t ranks_ = 0;
};

// The case-folded text (UTF-8), through buffer, whose room is used again.
void FoldInto(std::string_view text, QString& buffer);
