#include "AppOptions.h"

#include <atomic>

namespace {
std::atomic<BOOL> g_metric{FALSE};
std::atomic<BOOL> g_saveSQL{FALSE};
}  // namespace

BOOL CAppOptions::Metric()
{
    return g_metric;
}

void CAppOptions::SetMeasureToMetric(BOOL bMetric)
{
    g_metric = bMetric ? TRUE : FALSE;
}

BOOL CAppOptions::SaveSQLOn()
{
    return g_saveSQL;
}

void CAppOptions::SetSaveSQL(BOOL bOn)
{
    g_saveSQL = bOn ? TRUE : FALSE;
}
