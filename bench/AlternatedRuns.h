// Timing two pieces of work side by side on a busy machine: they run in
// turns (a, b, a, b, ...), so a slow stretch of the machine falls on both,
// and each is summed up by its median. The time is the thread's processor
// time: the work draws and lays out in this thread alone, and what other
// programs take of the processors does not count.
#pragma once

#include <time.h>

#include <algorithm>
#include <vector>

inline double Median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <class Work>
double SecondsOf(Work&& work)
{
    const double start = ThreadSeconds();
    work();
    return ThreadSeconds() - start;
}

struct AlternatedMedians {
    double a = 0;      // median processor seconds of a
    double b = 0;      // median processor seconds of b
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
