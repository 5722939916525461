// The package tables: a package (tsyapp.printsets), its location levels (tsyapp.printlvls),
// the views of each level in print order (tsyapp.printviews), the named id counters
// (tsyapp.sequence) and the users' keyed texts (tsyapp.userpref). Every column is carried as
// text; users open the sets with statements of their own and change rows with plain
// statements on the connection.
#pragma once

#include "afxdb.h"

class CPrintset : public CRecordset {
    DECLARE_DYNAMIC(CPrintset)
public:
    explicit CPrintset(CDatabase* pDatabase = nullptr);

    CString m_PRINTSETS_ID;
    CString m_NAME;
    CString m_TSY_USER_ID;    // set for a package of the user's own
    CString m_TSY_GROUP_ID;   // set for a package of a group

    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};

class CPrintLevels : public CRecordset {
    DECLARE_DYNAMIC(CPrintLevels)
public:
    explicit CPrintLevels(CDatabase* pDatabase = nullptr);

    CString m_PRINTLVLS_ID;
    CString m_PRINTSETS_ID;
    CString m_LEVEL_TYPE;

    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};

class CPrintViewSet : public CRecordset {
    DECLARE_DYNAMIC(CPrintViewSet)
public:
    explicit CPrintViewSet(CDatabase* pDatabase = nullptr);

    CString m_PRINTSETS_ID;
    CString m_PRINTLVLS_ID;
    CString m_BOOKMARK_ID;        // the package template; 0 a store floor plan
    CString m_VIEW_SEQ;           // from 1 within the level
    CString m_MOD_TYPE_LKUP_ID;   // the content type's view type
    CString m_PAGE_LAYOUT;        // 0 portrait, 1 landscape, 2 neither
    CString m_PRINT_SEGMENTS;     // 0 section, 1 segments, 2 both, 3 none
    CString m_OVERSETS_ID;        // header/footer set; -1 none

    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};

class CPrintSequenceSet : public CRecordset {
    DECLARE_DYNAMIC(CPrintSequenceSet)
public:
    explicit CPrintSequenceSet(CDatabase* pDatabase = nullptr);

    CString m_LEVEL_TYPE;
    CString m_ENTITY_TYPE;
    CString m_SEQ_NAME;
    CString m_SEQ_NUM;   // the last id given out

    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};

class CPrintSetSave : public CRecordset {
    DECLARE_DYNAMIC(CPrintSetSave)
public:
    explicit CPrintSetSave(CDatabase* pDatabase = nullptr);

    CString m_PRINTSETS_ID;
    CString m_NAME;
    CString m_TSY_USER_ID;
    CString m_TSY_GROUP_ID;

    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};

class CUserPrefSet : public CRecordset {
    DECLARE_DYNAMIC(CUserPrefSet)
public:
    explicit CUserPrefSet(CDatabase* pDatabase = nullptr);

    CString m_TSY_USER_ID;
    CString m_KEY_1;
    CString m_VALUE_1;

    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
