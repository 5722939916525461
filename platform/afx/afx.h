// The framework's core header: types, objects, strings, collections, files, time, exceptions.
#pragma once

#include "core/Types.h"
#include "core/Diagnostics.h"
#include "core/String.h"
#include "core/Object.h"
#include "core/DumpContext.h"
#include "core/Exception.h"
#include "core/Geometry.h"
#include "core/Time.h"
#include "core/OleDateTime.h"
#include "win32/SystemTime.h"
