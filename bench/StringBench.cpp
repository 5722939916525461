#include "afx.h"

#include <benchmark/benchmark.h>

static void ColorPacking(benchmark::State& state)
{
    DWORD sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < 256; ++i)
            sum += RGB(i, 255 - i, i / 2);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(ColorPacking);
