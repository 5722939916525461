// CBaseSet: the recordset base of the database layer's cursors, on its connection and
// opened with the layer's cursor type unless told otherwise.
#pragma once

#include "afxdb.h"

class CLorvantiDb;

class CBaseSet : public CRecordset {
    DECLARE_DYNAMIC(CBaseSet)
public:
    explicit CBaseSet(CLorvantiDb* pDb);

    CLorvantiDb* GetDb() const { return m_pDb; }
    // Drops the statement's pending results first, then closes.
    void Close() override;

protected:
    CLorvantiDb* m_pDb;
};
