// A column value of any type, as CRecordset::GetFieldValue returns it.
#pragma once

#include "core/String.h"
#include "db/OdbcApi.h"

#define DBVT_NULL 0
#define DBVT_BOOL 1
#define DBVT_UCHAR 2
#define DBVT_SHORT 3
#define DBVT_LONG 4
#define DBVT_SINGLE 5
#define DBVT_DOUBLE 6
#define DBVT_DATE 7
#define DBVT_STRING 8

class CDBVariant {
public:
    CDBVariant();
    ~CDBVariant();
    CDBVariant(const CDBVariant&) = delete;
    CDBVariant& operator=(const CDBVariant&) = delete;

    // Frees what the value owns and makes it DBVT_NULL.
    void Clear();

    DWORD m_dwType;
    union {
        BOOL m_boolVal;
        unsigned char m_chVal;
        short m_iVal;
        long m_lVal;
        float m_fltVal;
        double m_dblVal;
        TIMESTAMP_STRUCT* m_pdate;  // owned
        CString* m_pstring;         // owned
    };
};
