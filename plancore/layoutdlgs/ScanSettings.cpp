#include "layoutdlgs/ScanSettings.h"

#include "Preference.h"

void CScanSettings::Load()
{
    m_nComPort = CPreference::GetSetting("SCAN_COM_PORT", 1);
    m_nBaudRate = CPreference::GetSetting("SCAN_BAUD_RATE", 9600);
    m_nBarcodeType = CPreference::GetSetting("SCAN_BARCODE_TYPE", 0);
    m_nStartDigit = CPreference::GetSetting("SCAN_START_DIGIT", 1);
    m_nCodeLength = CPreference::GetSetting("SCAN_CODE_LENGTH", 0);
    m_bExpandUPC = CPreference::GetSetting("SCAN_EXPAND_UPC", 1);
    m_bPlaceFirstFound = CPreference::GetSetting("SCAN_PLACE_FIRSTFOUND", 0);
    m_bAddNew = CPreference::GetSetting("SCAN_ADD_NEW", 1);
    m_nHorzPlace = CPreference::GetSetting("SCAN_HORZ_PLACE", 0);
    m_nVertPlace = CPreference::GetSetting("SCAN_VERT_PLACE", 3);
}
