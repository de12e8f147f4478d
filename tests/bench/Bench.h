#pragma once
// A benchmark measures its subject and its floor in the same run, as medians of many rounds.
#include <functional>
#include <vector>

struct BenchResult {
    double micros;
    double floorMicros;
};

struct BenchCase {
    const char* name;
    std::function<BenchResult()> run;
};

// Runs subject and floor in turn, rounds times each, so that both meet the same load on the
// machine; gives the median time of each in microseconds.
BenchResult Measure(int rounds, const std::function<void()>& subject,
                    const std::function<void()>& floor);

std::vector<BenchCase>& BenchCases();

// Registers a benchmark at start-up.
struct RegisterBench {
    RegisterBench(const char* name, std::function<BenchResult()> run) {
        BenchCases().push_back({name, std::move(run)});
    }
};
