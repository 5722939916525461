/*
 * Holds one global pointer to the registered overlay link, null until Register runs.
 */
#include "LayoutOverlayLink.h"

namespace {

CLayoutOverlayLink* g_pOverlayLink = nullptr;

}  // namespace

CLayoutOverlayLink* CLayoutOverlayLink::Get() { return g_pOverlayLink; }

void CLayoutOverlayLink::Register(CLayoutOverlayLink* pLink) { g_pOverlayLink = pLink; }
