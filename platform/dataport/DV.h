// CDV: one typed database value, or null, with its display format.
#pragma once

#include "core/Object.h"
#include "core/OleDateTime.h"
#include "core/String.h"
#include "core/Time.h"

#include <string>

class CFieldExchange;

// Data types of values (and of the schema map's fields).
typedef enum {
    DV_NONE = 0,
    DV_TEXT = 1,
    DV_SHORT = 2,    // whole number
    DV_LONG = 3,     // whole number
    DV_FLOAT = 4,    // single-precision measure
    DV_DOUBLE = 5,   // double-precision measure
    DV_DATE = 6,
    DV_TIME = 7,
    DV_DECIMAL = 11  // double-precision measure (money, ratios)
} DV_TYPE;

// Display formats of values.
typedef enum {
    FMT_GENERAL = 0,
    FMT_TEXT = 1,
    FMT_INT = 2,
    FMT_CURRENCY = 3,
    FMT_PERCENT = 4,
    FMT_DECIMAL = 5,
    FMT_DATE = 6,
    FMT_TIME = 7,
    FMT_FLAG = 8,
    FMT_MM = 9,    // small length: millimetres, or inches
    FMT_M = 10,    // large length: metres, or feet
    FMT_MM2 = 11,  // small area: square millimetres, or square inches
    FMT_M2 = 12,   // large area: square metres, or square feet
    FMT_MM3 = 13,  // small volume: cubic millimetres, or cubic inches
    FMT_M3 = 14,   // large volume: cubic metres, or cubic feet
    FMT_CURRENCY2 = 16,
    FMT_CURRENCY3 = 17,
    FMT_CURRENCY4 = 18,
    FMT_PERCENT2 = 20
} FMT_TYPE;

// An object, so that maps of objects (lookup tables by code) hold values.
class CDV : public CObject {
public:
    CDV();
    explicit CDV(DV_TYPE type, FMT_TYPE format = FMT_GENERAL);
    CDV(const CDV& other);
    CDV& operator=(const CDV& other);

    void SetType(DV_TYPE type);
    DV_TYPE GetType() const { return m_type; }
    void SetFormatType(FMT_TYPE format) { m_format = format; }
    FMT_TYPE GetFormatType() const { return m_format; }

    void SetNull();
    BOOL IsNull() const { return m_bNull; }
    // A value that could not be worked out (an evaluation error); it reads as null.
    void SetBadValue();
    BOOL IsBadValue() const { return m_bBad; }

    // Numbers; a number stored into a text value becomes its text. Lengths, areas and
    // volumes are held in metres.
    void SetNum(int value);
    void SetNum(long value);
    void SetNum(float value);
    void SetNum(double value);
    // Non-zero, with the number, when the value is a number that is not null.
    BOOL GetNum(int* pValue) const;
    BOOL GetNum(long* pValue) const;
    BOOL GetNum(float* pValue) const;
    BOOL GetNum(double* pValue) const;

    // Display text: lengths in the display unit of the format, dates in the user's locale.
    // SetText is non-zero when the text converts to the value's type (empty text: null);
    // otherwise the value stays as it was.
    BOOL SetText(LPCTSTR lpszText);
    BOOL SetText(LPCTSTR lpszText, FMT_TYPE format);
    CString GetText() const;
    // With a format (FMT_GENERAL: the number itself, no unit) and at most nDecimals decimals.
    BOOL GetText(CString& text, FMT_TYPE format, int nDecimals = 3) const;
    // Display text with exactly nDecimals decimals and the format's "%" for percentages.
    BOOL GetFormatedText(CString& text, FMT_TYPE format, int nDecimals) const;
    CString GetFormatedText(FMT_TYPE format, int nDecimals) const;

    // Key text: the value as stored (numbers plain, dates "YYYY-MM-DD[ HH:MM:SS]");
    // empty when null. SetString is non-zero when the text converts.
    BOOL SetString(LPCTSTR lpszText);
    CString GetString() const;
    BOOL GetString(CString& text) const;

    void SetDate(const CTime& time);
    void SetDate(const COleDateTime& date);
    BOOL GetDate(CTime& time) const;
    BOOL GetDate(COleDateTime& date) const;
    // The date or time itself (null status when the value is null or not a date).
    COleDateTime GetDateTime() const;

    // Non-zero numbers and the texts "1", "Y", "YES", "T", "TRUE" (any case).
    BOOL GetBool() const;

    // Null sorts before everything; numbers by value, dates by time, texts by their bytes.
    int Compare(const CDV& other) const;
    bool operator==(const CDV& other) const { return Compare(other) == 0; }
    bool operator!=(const CDV& other) const { return Compare(other) != 0; }
    bool operator<(const CDV& other) const { return Compare(other) < 0; }
    bool operator>(const CDV& other) const { return Compare(other) > 0; }
    bool operator<=(const CDV& other) const { return Compare(other) <= 0; }
    bool operator>=(const CDV& other) const { return Compare(other) >= 0; }

    // Binds the value to a recordset column (or parameter) of its type.
    void RFX_Bind(CFieldExchange* pFX, LPCTSTR lpszColumn);

    // Lengths, areas and volumes between metres and the display unit of a format (by the
    // metric option); other formats pass unchanged.
    static double ConvertFromMeters(double meters, FMT_TYPE format);
    static void ConvertFromMeters(double meters, FMT_TYPE format, double& out);
    static void ConvertFromMeters(float meters, FMT_TYPE format, float& out);
    // The unit text of a length, area or volume format in the unit system (metric or U.S.)
    // given, as grid columns and labels show it: "(mm.)" or "(in.)" for the small formats 9,
    // 11, 13, "(m.)" or "(ft.)" for the large 10, 12, 14; empty for other formats.
    static CString GetUnitText(FMT_TYPE format, BOOL bMetric);
    static double ConvertToMeters(double value, FMT_TYPE format);
    static void ConvertToMeters(double value, FMT_TYPE format, double& out);
    static void ConvertToMeters(float value, FMT_TYPE format, float& out);

    BOOL IsNumeric() const;
    // Whether a value type (a field's data type) holds numbers: 2 to 5 and 11.
    static BOOL IsNumericType(int type);
    BOOL IsDate() const { return m_type == DV_DATE || m_type == DV_TIME; }

private:
    BOOL ParseNumber(const char* text, FMT_TYPE format, BOOL bDisplay);
    std::string NumberText(FMT_TYPE format, int nDecimals, bool fixed) const;

    // Each member is copied by the copy constructor and the assignment above.
    DV_TYPE m_type;
    FMT_TYPE m_format;
    BOOL m_bNull;
    BOOL m_bBad;
    double m_dNum;
    CString m_strText;
    COleDateTime m_date;
};
