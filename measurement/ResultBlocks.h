// The result blocks of a measurement as held. Every block keeps its length in
// 16-bit words as it came; the frequency block's points read as scaled values,
// the other blocks hold their words as received, which the report decodes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <vector>

class MeasurementView;

// Kind 1.
struct InsulationBlock {
    static constexpr std::int16_t FixedLength = 6;
    std::int16_t length = 0;
    std::uint16_t reserved = 0;
    std::uint16_t riAB = 0;  // between wires a and b
    std::uint16_t riAE = 0;  // a and earth
    std::uint16_t riBE = 0;  // b and earth
};

// Kind 2.
struct LoopBlock {
    static constexpr std::int16_t FixedLength = 5;
    std::int16_t length = 0;
    std::uint16_t rAB = 0;  // a + b
    std::uint16_t rA = 0;
    std::uint16_t rB = 0;
};

// A frequency block's points, each read as the value it stands for. Received
// points are held as their 16-bit words and the scale, a quarter of the bytes
// of doubles: in a large file they are most of the memory. Values given whole
// are held as they are.
class FrequencyPoints {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = double;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = double;
        const_iterator() = default;
        const_iterator(const FrequencyPoints* points, std::size_t index) : points_(points), index_(index) {}
        double operator*() const { return (*points_)[index_]; }
        const_iterator& operator++()
        {
            ++index_;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++index_;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.index_ == b.index_; }

    private:
        const FrequencyPoints* points_ = nullptr;
        std::size_t index_ = 0;
    };

    FrequencyPoints() = default;
    FrequencyPoints& operator=(std::vector<double> values)
    {
        words_.clear();
        values_ = std::move(values);
        return *this;
    }
    FrequencyPoints& operator=(std::initializer_list<double> values) { return *this = std::vector<double>(values); }
    // The points as received: point i is words[i] * scale.
    void SetWords(std::vector<std::int16_t> words, double scale)
    {
        values_.clear();
        words_ = std::move(words);
        scale_ = scale;
    }

    std::size_t size() const { return values_.empty() ? words_.size() : values_.size(); }
    bool empty() const { return size() == 0; }
    void clear()
    {
        words_.clear();
        values_.clear();
    }
    double operator[](std::size_t i) const
    {
        return values_.empty() ? static_cast<double>(words_[i]) * scale_ : values_[i];
    }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    std::vector<std::int16_t> words_;
    double scale_ = 1;
    std::vector<double> values_;
};

// Kinds 3 to 10: frequencies and step in kHz, summary and points in the kind's
// unit (tenths divided out except for kind 8).
struct FrequencyBlock {
    // The length word, the limit, start, end and summary come before the points.
    static constexpr std::int16_t WordsBeforePoints = 5;
    std::int16_t length = 0;
    double start = 0;
    double end = 0;
    double summary = 0;
    double step = 0;  // 10, 1 or 0.1
    std::int16_t count = 0;  // length - 5
    FrequencyPoints points;  // point i at start + i * step
    // The block's diagram once one was drawn; it lives in DiagramList.
    MeasurementView* diagram = nullptr;
};

// Kinds 11 (TDR) and 12 (XTDR).
struct TdrBlock {
    static constexpr std::int16_t FixedLength = 22;
    static constexpr std::size_t FaultPoints = 10;
    std::int16_t length = 0;
    std::uint16_t velocity = 0;  // relative propagation velocity x 10000
    std::array<std::uint16_t, FaultPoints> distance{};  // metres
    std::array<std::int16_t, FaultPoints> reflection{};  // 0.1 %
};

// Kind 13.
struct LineVoltageBlock {
    static constexpr std::int16_t FixedLength = 4;
    std::int32_t divisor = 0;  // set by the report from the AC range bits, not by the decoding
    std::int16_t length = 0;
    std::int16_t dc = 0;
    std::uint16_t ac = 0;  // voltage in bits 13 to 0, range code in bits 15 and 14
    std::int16_t frequency = 0;  // Hz
};
