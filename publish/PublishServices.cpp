/*
 * Keeps one program-wide services pointer, null until set, and never deletes its target.
 */
#include "PublishServices.h"

namespace {
CPublishServices* g_pPublishServices = nullptr;
}  // namespace

void SetPublishServices(CPublishServices* pServices) { g_pPublishServices = pServices; }

CPublishServices* GetPublishServices() { return g_pPublishServices; }
