// CPattern: one fill pattern of TSYAPP.PATTERN_LKUP.
#pragma once

#include "DV.h"

class CPattern {
public:
    CPattern() : m_Id(DV_LONG), m_Name(DV_TEXT)
    {
        m_Id.SetNum(0L);
        m_Name.SetString("");
    }

    CDV m_Id;    // numeric pattern id (application field 920)
    CDV m_Name;  // its name (application field 921)
};
