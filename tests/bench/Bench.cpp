/*
 * Keeps the registered benchmarks and times a subject against its floor with the performance
 * counter.
 */
#include "tests/bench/Bench.h"

#include <windows.h>

#include <algorithm>

// Built on first call, so registrations in other source files may run in any order at start-up.
std::vector<BenchCase>& BenchCases() {
    static std::vector<BenchCase> cases;
    return cases;
}

namespace {
double Micros(const std::function<void()>& work) {
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    work();
    QueryPerformanceCounter(&end);
    return 1e6 * static_cast<double>(end.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double>& times) {
    // Sorts only as far as the middle: 5 times give index 2. Needs at least one round.
    std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2),
                     times.end());
    return times[times.size() / 2];
}
} // namespace

BenchResult Measure(int rounds, const std::function<void()>& subject,
                    const std::function<void()>& floor) {
    std::vector<double> subjectTimes, floorTimes;
    for (int i = 0; i < rounds; ++i) {
        subjectTimes.push_back(Micros(subject));
        floorTimes.push_back(Micros(floor));
    }
    return {Median(subjectTimes), Median(floorTimes)};
}
