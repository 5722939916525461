// The one way values are written into SQL text: text quoted with its quotes doubled,
// numbers bare, dates and times as ODBC escapes, NULL for no value. The schema map writes its
// statements with it too, so it stands in the schema map's library; Value and CheckValue, which
// read the database layer's value holder, are defined in that layer (dataport).
#pragma once

#include "core/String.h"

class CDV;
class CTime;
class COleDateTime;

class CSqlLiteral {
public:
    // 'text' with every ' doubled; nothing else is changed. A CString holding a NUL character
    // raises CDBException: SQL text cannot carry it, and cutting it there would change it.
    static CString Text(LPCTSTR lpszText);
    static CString Text(const CString& text);
    static CString Number(long value);
    // Shortest text that reads back as the same double; NULL for infinity or NaN.
    static CString Number(double value);
    // {d 'YYYY-MM-DD'}
    static CString Date(const CTime& time);
    static CString Date(const COleDateTime& date);
    // {ts 'YYYY-MM-DD HH:MM:SS'}
    static CString Timestamp(const CTime& time);
    static CString Timestamp(const COleDateTime& date);
    // Defined in the database layer (dataport), beside CDV. A value by its type: NULL when null or bad, text quoted, numbers bare, a date as {d ''}
    // (as {ts ''} when it has a time of day), a time as {t 'HH:MM:SS'}. Raises what CheckValue
    // raises.
    static CString Value(const CDV& value);
    // {d'YYYY-MM-DD'}: the escape as the data model's conditions write it, without a blank.
    static CString DateCondition(int year, int month, int day);
    // Raises CDBException, saying why, for a value that no statement can carry as it is: a
    // whole number beyond 64 bits (or not a number), a single-precision number beyond its
    // range, a text holding a NUL character. The row writer checks its parameters so too.
    // Defined in the database layer (dataport), beside CDV.
    static void CheckValue(const CDV& value);

    // Raises CDBException saying why a value was refused.
    [[noreturn]] static void Refuse(const CString& reason);
    // Whether the text holds a NUL character.
    static bool HoldsNul(const CString& text);
};
