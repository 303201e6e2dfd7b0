// Timing two pieces of work side by side on a busy machine: they run in
// turns (a, b, a, b, ...), so a slow stretch of the machine falls on both,
// and each is summed up by its median.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

inline double Median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <class Work>
double SecondsOf(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct AlternatedMedians {
    double a = 0;      // median seconds of a
    double b = 0;      // median seconds of b
    double ratio = 0;  // a / b
    int runs = 0;      // of each
};

template <class A, class B>
AlternatedMedians AlternateRuns(int runs, A&& a, B&& b)
{
    std::vector<double> as, bs;
    for (int i = 0; i < runs; ++i) {
        as.push_back(SecondsOf(a));
        bs.push_back(SecondsOf(b));
    }
    AlternatedMedians m;
    m.a = Median(as);
    m.b = Median(bs);
    m.ratio = m.b > 0 ? m.a / m.b : 0;
    m.runs = runs;
    return m;
}
