// The framework's typed collections: object, pointer, number and string arrays, lists and maps.
#pragma once

#include "afx.h"
