// CSegmentDefinition: a fixture segment set, the named segments of given widths that divide a
// section (tsyapp.segmentsets, one row a segment), with CSegDefItem, one segment. Widths are
// held in the unit of the set's length format and stored in metres.
#pragma once

#include "afxcoll.h"

#include "DV.h"

class CSegDefItem : public CObject {
public:
    CString m_strName;
    long m_lSetId = 0;
    float m_fWidth = 0.0f;  // in the owning set's format
    int m_nOrder = 0;
};

class CSegmentDefinition : public CObject {
public:
    CSegmentDefinition();
    ~CSegmentDefinition() override;

    // Appends the stored segments of the set to the items (load into a fresh set). 1, or 0
    // after a database error (shown), keeping the items read so far.
    int Load(long setId);
    // Replaces the stored rows of the set by the items, in one transaction; a set never
    // stored gets a new id first. 1, or 0 when the database refused (shown; nothing changed).
    int Save();
    // A stored copy of the set under a new id, which it returns (0 when it could not be saved).
    long Copy(long setId);

    long GetId() const { return m_lSetId; }
    int GetNumItems() const { return static_cast<int>(m_Items.GetSize()); }
    CSegDefItem& operator[](int index) const { return *static_cast<CSegDefItem*>(m_Items[index]); }
    // A new segment at the end: no name, width 0, its order the count before.
    CSegDefItem& AppendItem();
    // Destroys the item at the position; the others keep their order numbers.
    void RemoveItem(int index);
    // Destroys the items at the positions (as they were before) and numbers the rest 0 to n-1.
    void RemoveItems(const int* indexes, int count);
    // order[i] is the old position of the item that comes to stand at i; numbers them anew.
    void UpdateOrder(const CWordArray& order);

    FMT_TYPE GetFormat() const { return m_Format; }
    void SetFormat(FMT_TYPE format) { m_Format = format; }

private:
    int InsertRows();

    long m_lSetId = 0;
    CObArray m_Items;
    FMT_TYPE m_Format = FMT_GENERAL;
};
