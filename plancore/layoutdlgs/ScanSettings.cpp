/*
 * Moves the scanner settings between their members and the preference store by position: Load and
 * GetValues walk one table of member pointers, so entry i must name the member for key i.
 */
#include "layoutdlgs/ScanSettings.h"

#include "Preference.h"

namespace {
// The members in the preference store's order.
constexpr int CScanSettings::*kScanMembers[CPreference::kScanSettingCount] = {
    &CScanSettings::m_nComPort,   &CScanSettings::m_nBaudRate,       &CScanSettings::m_nBarcodeType,
    &CScanSettings::m_nStartDigit, &CScanSettings::m_nCodeLength,    &CScanSettings::m_bExpandUPC,
    &CScanSettings::m_bPlaceFirstFound, &CScanSettings::m_bAddNew,   &CScanSettings::m_nHorzPlace,
    &CScanSettings::m_nVertPlace};
}  // namespace

void CScanSettings::Load()
{
    int defaults[CPreference::kScanSettingCount];
    // The defaults come from a fresh object, so loading again falls back on the initial values,
    // not on those read earlier.
    CScanSettings().GetValues(defaults);
    for (int i = 0; i < CPreference::kScanSettingCount; ++i)
        this->*kScanMembers[i] = CPreference::GetSetting(CPreference::kScanSettingKeys[i], defaults[i]);
}

void CScanSettings::GetValues(int (&values)[10]) const
{
    for (int i = 0; i < CPreference::kScanSettingCount; ++i)
        values[i] = this->*kScanMembers[i];
}
