// The framework's core header: types, objects, strings, collections, files, time, exceptions.
#pragma once

#include "core/Types.h"
