// Prints each benchmark's figure beside its floor: the least work that gives the same result.
#include <cstdio>

#include "tests/bench/Bench.h"

int main() {
    for (const BenchCase& bench : BenchCases()) {
        const BenchResult r = bench.run();
        std::printf("%-28s %10.1f us   floor %10.1f us   ratio %.2f\n", bench.name, r.micros,
                    r.floorMicros, r.micros / r.floorMicros);
    }
    return 0;
}
