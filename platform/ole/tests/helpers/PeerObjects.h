// The automation objects of the peer program.
#pragma once

#include "afxdisp.h"

// Its two fields are exposed directly by the dispatch map, so a client's write changes them with
// no function in between.
class CPeerChild : public CCmdTarget {
public:
    CPeerChild(LPCTSTR name, long value);
    CString m_strName;
    long m_lValue;
    DECLARE_DISPATCH_MAP()
};

class CPeerDocument : public CCmdTarget {
    DECLARE_DYNCREATE(CPeerDocument)
public:
    CPeerDocument();
    ~CPeerDocument() override;

    CString m_strName = "peer";
    BOOL m_bFlag = FALSE;

protected:
    long GetCount() { return m_lCount; }
    // Count goes through this pair of functions, while Name and Flag are mapped straight to their
    // fields.
    void SetCount(long n) { m_lCount = n; }
    long Add(long a, short b) { return a + b; }
    SCODE GetIDs(short count, VARIANT* list);
    void Next(VARIANT* pos);
    LPDISPATCH Child(LPCTSTR name);
    void Fail();
    void Stall(long ms);
    long Pid();
    // Division drops the fraction towards zero: 7 gives 3 and -7 gives -3.
    short Half(short n) { return static_cast<short>(n / 2); }
    VARIANT Echo(const VARIANT& value);
    CString NameOf(LPDISPATCH object);

    long m_lCount = 0;

    DECLARE_DISPATCH_MAP()
    DECLARE_INTERFACE_MAP()
    DECLARE_OLECREATE(CPeerDocument)
};
