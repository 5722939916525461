// Two jobs timed in turns each iteration, the first of the pair alternating, so that the load
// of the machine falls on both alike; the counters are the medians and their ratio.
#pragma once

#include "Median.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

template <class Job, class Baseline>
void TimeInTurns(benchmark::State& state, Job job, Baseline baseline)
{
    using Clock = std::chrono::steady_clock;
    auto milliseconds = [](auto& run) {
        const auto start = Clock::now();
        run();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    std::vector<double> jobTimes, baselineTimes;
    bool jobFirst = true;
    for (auto _ : state) {
        if (jobFirst) {
            jobTimes.push_back(milliseconds(job));
            baselineTimes.push_back(milliseconds(baseline));
        } else {
            baselineTimes.push_back(milliseconds(baseline));
            jobTimes.push_back(milliseconds(job));
        }
        jobFirst = !jobFirst;
    }
    const double j = Median(jobTimes), b = Median(baselineTimes);
    state.counters["scene ms"] = j;
    state.counters["plain ms"] = b;
    state.counters["ratio"] = b > 0 ? j / b : 0;
}
