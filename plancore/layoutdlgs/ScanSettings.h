// CScanSettings: the barcode scanner's ten settings, with their defaults until Load reads the
// user's preferences.
#pragma once

class CScanSettings {
public:
    CScanSettings() = default;

    // Reads SCAN_COM_PORT, SCAN_BAUD_RATE, SCAN_BARCODE_TYPE, SCAN_START_DIGIT,
    // SCAN_CODE_LENGTH, SCAN_EXPAND_UPC, SCAN_PLACE_FIRSTFOUND, SCAN_ADD_NEW, SCAN_HORZ_PLACE
    // and SCAN_VERT_PLACE, in this order; a setting not stored keeps the default below.
    void Load();
    // The ten settings in the preference store's order (CPreference::kScanSettingKeys).
    void GetValues(int (&values)[10]) const;

    int m_nComPort = 1;         // COM1 to COM4
    int m_nBaudRate = 9600;
    int m_nBarcodeType = 0;
    int m_nStartDigit = 1;      // first digit of the code that is read
    int m_nCodeLength = 0;      // 0: the whole code
    int m_bExpandUPC = 1;       // expand short UPC codes
    int m_bPlaceFirstFound = 0; // place at the first product found
    int m_bAddNew = 1;          // add products not yet in the layout
    int m_nHorzPlace = 0;       // horizontal and vertical placement of the products found
    int m_nVertPlace = 3;
};
