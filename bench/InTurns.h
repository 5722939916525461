// Two jobs timed in turns each iteration, the first of the pair alternating, so that the load
// of the machine falls on both alike; the counters are the medians and their ratio, of the wall
// time and of the process's processor time (all its threads), which a loaded machine disturbs less.
#pragma once

#include "Median.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

template <class Job, class Baseline>
void TimeInTurns(benchmark::State& state, Job job, Baseline baseline)
{
    using Clock = std::chrono::steady_clock;
    struct Times {
        std::vector<double> wall, processor;
    };
    auto processorMs = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    auto time = [&](auto& run, Times& times) {
        const double processorStart = processorMs();
        const auto start = Clock::now();
        run();
        times.wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        times.processor.push_back(processorMs() - processorStart);
    };
    Times jobTimes, baselineTimes;
    bool jobFirst = true;
    for (auto _ : state) {
        if (jobFirst) {
            time(job, jobTimes);
            time(baseline, baselineTimes);
        } else {
            time(baseline, baselineTimes);
            time(job, jobTimes);
        }
        jobFirst = !jobFirst;
    }
    const double j = Median(jobTimes.wall), b = Median(baselineTimes.wall);
    const double jp = Median(jobTimes.processor), bp = Median(baselineTimes.processor);
    state.counters["scene ms"] = j;
    state.counters["plain ms"] = b;
    state.counters["ratio"] = b > 0 ? j / b : 0;
    state.counters["scene cpu ms"] = jp;
    state.counters["plain cpu ms"] = bp;
    state.counters["cpu ratio"] = bp > 0 ? jp / bp : 0;
}

// For jobs that time only a part of themselves (setting up and clearing away outside the
// clock): one iteration's two turns, the first of the pair alternating from one iteration to
// the next; firstNow puts the first job first this time whatever the turn.
template <class First, class Second>
void TakeTurns(bool& firstFirst, First&& first, Second&& second, bool firstNow = false)
{
    if (firstFirst || firstNow) {
        first();
        second();
    } else {
        second();
        first();
    }
    firstFirst = !firstFirst;
}

// The medians of the job's and the baseline's times, kept in jobMs and plainMs, as the counters
// "<job> ms" and "plain ms", and their ratio.
inline void CountMedians(benchmark::State& state, const char* job, const std::vector<double>& jobTimes,
                         const std::vector<double>& plainTimes, double& jobMs, double& plainMs)
{
    jobMs = Median(jobTimes);
    plainMs = Median(plainTimes);
    state.counters[std::string(job) + " ms"] = jobMs;
    state.counters["plain ms"] = plainMs;
    state.counters["ratio"] = plainMs > 0 ? jobMs / plainMs : 0;
}
