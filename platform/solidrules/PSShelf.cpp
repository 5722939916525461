#include "PSShelf.h"

namespace {
// The rules run on the user-interface thread only.
bool g_bYes2All = false;
bool g_bKeepYes2All = false;
}  // namespace

void PSShelf::SetYes2All(bool bYes) { g_bYes2All = bYes; }

bool PSShelf::GetYes2All() { return g_bYes2All; }

void PSShelf::SetKeepYes2All(bool bKeep)
{
    g_bKeepYes2All = bKeep;
    if (!bKeep)
        g_bYes2All = false;
}

bool PSShelf::GetKeepYes2All() { return g_bKeepYes2All; }

void PSShelf::EndRequest()
{
    if (!g_bKeepYes2All)
        g_bYes2All = false;
}
