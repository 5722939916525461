// The rows of the clusters kept on the database: their level outside the hierarchies and the
// entities of a cluster master row and a cluster store row.
#pragma once

#include "HierarchyLevel.h"

namespace clusterrows {

const HL_TYPE kLevel = static_cast<HL_TYPE>(21);
const DWORD kMasterEntity = 0x8000;
const DWORD kStoreEntity = 0x4000;

}  // namespace clusterrows
