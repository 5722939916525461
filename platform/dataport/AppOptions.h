// The database layer's process-wide options.
#pragma once

#include "core/Types.h"

class CAppOptions {
public:
    // Lengths shown in metric units (millimetres and metres) rather than inches and feet.
    static BOOL Metric();
    static void SetMeasureToMetric(BOOL bMetric);

    // Statements are traced to the SQL trace file (which must exist to be written).
    static BOOL SaveSQLOn();
    static void SetSaveSQL(BOOL bOn);
};
