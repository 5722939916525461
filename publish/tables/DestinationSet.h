// The destination tables: CDestinationSet reads whole rows of tsyapp.destination, CDestSet
// the distinct (name, set id, store default flag) triples that list destination sets, and
// CDestData holds one destination in memory and writes it back as a row.
#pragma once

#include "afxdb.h"

class CDestinationSet : public CRecordset {
    DECLARE_DYNAMIC(CDestinationSet)
public:
    explicit CDestinationSet(CDatabase* pDatabase = nullptr);

    CString m_DESTINATION_ID;      // set id * 100 + position; 0 the placeholder of an empty set
    CString m_DESTINATION_SET_ID;
    CString m_DESTINATION_TYPE;    // 0 printer, 1 file, 2 e-mail, 3 web layout
    CString m_DESTINATION_NAME;    // the set's name, on every row of the set
    CString m_FILE_TYPE;           // "PDF" or "MDI" for files and e-mail
    CString m_PARAM1;
    CString m_PARAM2;
    CString m_TSY_USER_ID;
    CString m_TSY_GROUP_ID;
    CString m_IS_STORE_DEFAULT;

    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};

// Opened on "select distinct destination_name, destination_set_id, is_store_default ...";
// on a whole tsyapp.userpref row its fields receive the first three columns instead.
class CDestSet : public CRecordset {
    DECLARE_DYNAMIC(CDestSet)
public:
    explicit CDestSet(CDatabase* pDatabase = nullptr);

    CString m_DESTINATION_NAME;
    CString m_DESTINATION_SET_ID;
    CString m_IS_STORE_DEFAULT;

    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};

// One destination as the destination dialogs hold it.
class CDestData {
public:
    CDestData() = default;
    explicit CDestData(const CDestinationSet& row);

    CString m_strDestinationId;
    CString m_strDestinationType;
    CString m_strFileType;
    CString m_strParam1;
    CString m_strParam2;
    CString m_strDestinationName;
    CString m_strDestinationSetId;
    CString m_strUserId;
    CString m_strGroupId;

    // Inserts the destination as row strDestinationId of set strSetId named strSetName.
    // nScope 1 keeps the row's user, 2 its group, 3 neither; a store default set
    // (bStoreDefault 1) and a set saved for a store (nLevel 4) have neither. Raises the
    // database exception.
    void Insert(CDatabase* pDb, const CString& strDestinationId, const CString& strSetId, const CString& strSetName,
                int nScope, int bStoreDefault, int nLevel) const;
};
