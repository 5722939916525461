// The main program of a benchmark on a plan window fixture: the fixture's database made, the
// fixture started, the benchmark run in turns (20 times unless told), the fixture stopped and the database
// dropped, then the medians of the job and the baseline and their ratio printed as one row.
#pragma once

#include "DialogHooks.h"
#include "TestEnvironment.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

// Bench: MakeDatabase and DropDatabase (static), Start and Stop. run(state, bench) sets the
// job's and the baseline's medians in job and plain.
template <class Bench, class Run>
int RunPlanWindowBench(int argc, char** argv, const char* name, Run run, const char* jobTitle, const char* row,
                       const double& job, const double& plain, int iterations = 20)
{
    benchmark::Initialize(&argc, argv);
    testsupport::SetUpProcessEnvironment();
    testsupport::InstallDialogHooks();
    Bench::MakeDatabase();
    auto bench = std::make_unique<Bench>();
    bench->Start();
    benchmark::RegisterBenchmark(name, [&bench, &run](benchmark::State& state) { run(state, *bench); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("%-44s %10s %10s %7s\n", "", jobTitle, "plain ms", "ratio");
    std::printf("%-44s %10.1f %10.1f %7.2f\n", row, job, plain, plain > 0 ? job / plain : 0);
    bench->Stop();
    bench.reset();
    Bench::DropDatabase();
    return 0;
}
