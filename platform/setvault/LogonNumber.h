// The logged-on user's or group's id as a number literal for a statement.
#pragma once

#include "SqlLiteral.h"

#include "afx.h"

#include <cstdlib>

inline CString LogonNumber(const CString& id)
{
    return CSqlLiteral::Number(std::atol(id));
}
