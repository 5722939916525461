/*
 * Keeps the registered implementation in a file-local pointer, never deleted here; the last
 * registration wins.
 */
#include "SectionAssignments.h"

namespace {
CSectionAssignments* g_pSectionAssignments = nullptr;
}

CSectionAssignments* CSectionAssignments::Get() { return g_pSectionAssignments; }

void CSectionAssignments::Register(CSectionAssignments* pAssignments) { g_pSectionAssignments = pAssignments; }
