#include "platform/TextOrder.h"

#include <QStringDecoder>
#include <algorithm>
#include <numeric>

#include "platform/NativeCollation.h"

// UTF-16 never takes more units than UTF-8 takes bytes, so the buffer is
// sized once and decoded into without an allocation of its own.
void FoldInto(std::string_view text, QString& buffer)
{
    buffer.resize(static_cast<qsizetype>(text.size()));
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QChar* end = decoder.appendToBuffer(buffer.data(), QByteArrayView(text.data(), text.size()));
    buffer.truncate(end - buffer.constData());
    buffer = std::move(buffer).toCaseFolded();
}

void TextOrder::Add(std::string_view text)
{
    const auto [found, added] = seen_.try_emplace(text, static_cast<std::uint32_t>(distinct_.size()));
    if (added) distinct_.push_back(text);
    rankOf_.push_back(found->second);
}

void TextOrder::Rank()
{
    seen_ = {};
    std::vector<QCollatorSortKey> keys;
    keys.reserve(distinct_.size());
    QString folded;
    for (std::string_view text : distinct_) {
        FoldInto(text, folded);
        keys.push_back(FoldedSortKey(folded));
    }
    distinct_ = {};
    std::vector<std::uint32_t> byKey(keys.size());
    std::iota(byKey.begin(), byKey.end(), 0);
    std::sort(byKey.begin(), byKey.end(),
              [&](std::uint32_t a, std::uint32_t b) { return keys[a].compare(keys[b]) < 0; });

    // Texts that collate equal (differing in case only, say) share a rank.
    std::vector<std::uint32_t> rankOfDistinct(keys.size());
    for (std::size_t j = 0; j < byKey.size(); ++j) {
        if (j == 0 || keys[byKey[j - 1]].compare(keys[byKey[j]]) != 0) ++ranks_;
        rankOfDistinct[byKey[j]] = ranks_ - 1;
    }
    for (std::uint32_t& rank : rankOf_) rank = rankOfDistinct[rank];
}

// A counting sort: stable, and linear in the number of texts.
std::vector<std::size_t> TextOrder::Sorted() const
{
    std::vector<std::size_t> start(std::size_t{ranks_} + 1, 0);
    for (std::uint32_t rank : rankOf_) ++start[rank + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<std::size_t> sorted(rankOf_.size());
    for (std::size_t i = 0; i < rankOf_.size(); ++i) sorted[start[rankOf_[i]]++] = i;
    return sorted;
}
