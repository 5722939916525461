/*
 * Holds one process-wide pointer for each interface; Register replaces it without deleting the old
 * object, and Get returns null until something is registered.
 */
#include "GridServices.h"

namespace {
CGridServices* g_pGridServices = nullptr;
CGridRecordFinder* g_pGridRecordFinder = nullptr;
}  // namespace

void CGridServices::Register(CGridServices* pServices) { g_pGridServices = pServices; }

CGridServices* CGridServices::Get() { return g_pGridServices; }

void CGridRecordFinder::Register(CGridRecordFinder* pFinder) { g_pGridRecordFinder = pFinder; }

CGridRecordFinder* CGridRecordFinder::Get() { return g_pGridRecordFinder; }
