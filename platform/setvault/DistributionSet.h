// The sets the publishing tables keep: CDistributionSet, a distribution package (its row of
// tsyapp.printsets; its levels and views are the package dialog's), and CDestinationsSet, a
// destination set (the rows of tsyapp.destination that share a destination_set_id and its
// name). The recordsets list them by name and id for the configuration set page.
#pragma once

#include "CfgSet.h"

#include "afxdb.h"

// The configuration-manager types of the two kinds (the only type of each).
inline constexpr CFGMGR_TYPES kDistributionSetType = 81;
inline constexpr CFGMGR_TYPES kDestinationSetType = 82;

class CDistributionSet : public CCfgSet {
    DECLARE_DYNAMIC(CDistributionSet)
public:
    CDistributionSet(long id, const CString& name, CFGMGR_TYPES type = kDistributionSetType);
    CDistributionSet(const CDistributionSet& other) = default;

    // A new package of the type: no row yet, so Save makes one for the set's owner.
    void InitAsDefaultDistributionSet(CFGMGR_TYPES type);

protected:
    // The package row: kept when the set is the stored one (its owner's right checked), else
    // a new row for the user type's owner with a key of the package counter (1006, 1).
    BOOL SaveRow() override;
};

class CDestinationsSet : public CCfgSet {
    DECLARE_DYNAMIC(CDestinationsSet)
public:
    CDestinationsSet(long id, const CString& name, CFGMGR_TYPES type = kDestinationSetType);
    CDestinationsSet(const CDestinationsSet& other) = default;

    // A new destination set of the type: no rows yet; Save gives it its placeholder row.
    void InitAsDefaultDestinationSet(CFGMGR_TYPES type);

protected:
    // The stored set's rows are kept (its owner's right checked); a new set gets a set id of
    // the destination set counter (1010, 3) and the placeholder row (destination id set id x
    // 100, type 0, no parameters) that keeps an empty set's name and owner.
    BOOL SaveRow() override;
};

// The packages, one row each: the set name (m_NAME) and id (GetId), by id.
class CDistributionSetRecordSet : public CRecordset {
    DECLARE_DYNAMIC(CDistributionSetRecordSet)
public:
    explicit CDistributionSetRecordSet(CDatabase* pDatabase);

    CString m_ID;
    CString m_NAME;
    CString m_USER_ID;
    CString m_GROUP_ID;

    long GetId() const;
    const CString& GetName() const { return m_NAME; }

    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};

// The destination sets, one row each (the lowest row's name and owner), by set id.
class CDestinationSetRecordSet : public CDistributionSetRecordSet {
    DECLARE_DYNAMIC(CDestinationSetRecordSet)
public:
    explicit CDestinationSetRecordSet(CDatabase* pDatabase);

    CString GetDefaultSQL() override;
};
