/*
 * Holds one unowned pointer to the implementation; registering again replaces it.
 */
#include "PlanningLink.h"

namespace {
CPlanningLink* g_pPlanningLink = nullptr;
}

CPlanningLink* CPlanningLink::Get() { return g_pPlanningLink; }

void CPlanningLink::Register(CPlanningLink* pLink) { g_pPlanningLink = pLink; }
