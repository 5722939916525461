// The framework's collection templates: CArray, CList, CMap and their element helpers.
#pragma once

#include "afx.h"
#include "core/Array.h"
#include "core/List.h"
#include "core/Map.h"
