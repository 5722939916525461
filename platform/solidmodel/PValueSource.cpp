#include "PValueSource.h"

#include <atomic>

namespace {

// Frames belong to the thread that opens them: a reader on another thread keeps nothing. The
// generations are drawn from one count, so that no two threads ever share one.
std::atomic<unsigned long> g_lastGeneration{0};
std::atomic<unsigned long> g_changes{0};
thread_local int g_openFrames = 0;
thread_local unsigned long g_generation = 0;

void NextGeneration()
{
    g_generation = ++g_lastGeneration;
}

}  // namespace

PReadFrame::PReadFrame()
{
    if (g_openFrames++ == 0)
        NextGeneration();
}

PReadFrame::~PReadFrame()
{
    if (--g_openFrames == 0)
        NextGeneration();
}

bool PReadFrame::IsOpen()
{
    return g_openFrames > 0;
}

unsigned long PReadFrame::Generation()
{
    return g_generation;
}

void PReadFrame::Invalidate()
{
    g_changes.fetch_add(1, std::memory_order_relaxed);
    if (g_openFrames > 0)
        NextGeneration();
}

unsigned long PReadFrame::ChangeCount()
{
    return g_changes.load(std::memory_order_relaxed);
}
