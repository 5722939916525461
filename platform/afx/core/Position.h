// POSITION: the opaque iteration handle of the framework's lists and maps.
// A list's position is its node, a map's position is its entry; NULL ends a walk.
#pragma once

struct PositionHandle;
typedef PositionHandle* POSITION;
