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

// The median time of rounds calls of work, in microseconds.
double MedianMicros(int rounds, const std::function<void()>& work);

std::vector<BenchCase>& BenchCases();

// Registers a benchmark at start-up.
struct RegisterBench {
    RegisterBench(const char* name, std::function<BenchResult()> run) {
        BenchCases().push_back({name, std::move(run)});
    }
};
