#include "PValueSource.h"

namespace {

int g_openFrames = 0;
unsigned long g_generation = 1;

}  // namespace

PReadFrame::PReadFrame()
{
    if (g_openFrames++ == 0)
        ++g_generation;
}

PReadFrame::~PReadFrame()
{
    if (--g_openFrames == 0)
        ++g_generation;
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
    if (g_openFrames > 0)
        ++g_generation;
}
