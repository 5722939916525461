// CRequestItem: one item of a change request, and the change item that edits one cell.
//
// An item keeps the new values that no cell copy took (owned), the set of every field given a
// new value, and the children a deleted cell had. Field numbers given to an item are
// application field numbers or field ids; both maps are keyed by the field id of the item's
// level.
#pragma once

#include "HierarchyLevel.h"

#include "DV.h"

#include "afx.h"
#include "afxtempl.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CAddCell;
class CCubeCell;
class CCubeDoc;
class CDV;
class CFldList;
class CTrackCell;
class PObject;

// The set of an item's changed field ids. It is walked in the order the framework's hash map
// of 17 buckets gave its keys, which callers have always seen: by (id / 16) modulo 17, and the
// latest added first within a bucket. The few ids an item usually has live in the set itself.
class CChangedFieldSet {
public:
    CChangedFieldSet() = default;
    CChangedFieldSet(const CChangedFieldSet& other);
    CChangedFieldSet& operator=(const CChangedFieldSet& other);
    CChangedFieldSet(CChangedFieldSet&& other) noexcept;
    CChangedFieldSet& operator=(CChangedFieldSet&& other) noexcept;

    bool Contains(WORD field) const;
    // Adds the field when absent; an id already in the set keeps its place.
    void Insert(WORD field);
    void Clear();
    bool IsEmpty() const { return m_nCount == 0; }
    int GetCount() const { return m_nCount; }
    WORD At(int i) const { return Ids()[i]; }
    const WORD* begin() const { return Ids(); }
    const WORD* end() const { return Ids() + m_nCount; }

private:
    static constexpr int kInline = 6;
    static int Bucket(WORD field) { return (field >> 4) % 17; }
    const WORD* Ids() const { return m_nCount > kInline ? m_pMore->data() : m_inline; }

    WORD m_inline[kInline] = {};
    int m_nCount = 0;
    std::unique_ptr<std::vector<WORD>> m_pMore;  // every id, once there are more than kInline
};

// A short list that keeps its first entry in place: a change item of a spread usually holds
// one value.
template <class T>
class CFewValues {
public:
    void push_back(T value)
    {
        if (m_nCount++ == 0)
            m_first = std::move(value);
        else
            Rest().push_back(std::move(value));
    }
    // A new value at the end, made in place.
    T& emplace_back()
    {
        if (m_nCount++ == 0)
            return m_first;
        return Rest().emplace_back();
    }
    size_t size() const { return m_nCount; }
    T& operator[](size_t i) { return i == 0 ? m_first : (*m_pRest)[i - 1]; }
    void clear()
    {
        m_nCount = 0;
        m_first = T();
        m_pRest.reset();
    }

private:
    std::vector<T>& Rest()
    {
        if (!m_pRest)
            m_pRest = std::make_unique<std::vector<T>>();
        return *m_pRest;
    }

    std::uint32_t m_nCount = 0;
    T m_first{};
    std::unique_ptr<std::vector<T>> m_pRest;
};

class CRequestItem : public CObject {
    DECLARE_DYNAMIC(CRequestItem)
public:
    CRequestItem() = default;
    ~CRequestItem() override;
    CRequestItem(const CRequestItem&) = delete;
    CRequestItem& operator=(const CRequestItem&) = delete;

    // A new item for the undo history (inverse) or redo; the caller owns it. The base has none.
    virtual CRequestItem* Copy(int inverse);
    virtual int IsCascade() { return 0; }
    virtual CAddCell* GetAddCell() { return nullptr; }
    // The cell the item edits, the copy that carries its new values, its new parent.
    virtual const CCubeCell* GetOldCell() { return nullptr; }
    virtual const CCubeCell* GetNewCell() { return nullptr; }
    virtual const CCubeCell* GetNewParent() { return nullptr; }
    virtual void SetNewParent(const CCubeCell*) {}
    // Keeps a copy of the value under the field's id and records the field as changed; 1.
    virtual int SetNewValue(WORD field, CDV* pValue);
    virtual const PObject* GetNewPObject() { return nullptr; }
    virtual HL_TYPE GetHierarchyLevel() { return HL_NONE; }
    virtual const CObList& GetOldChildren();
    virtual void SetSourceCell(const CCubeCell*) {}
    virtual const CCubeCell* GetSourceCell() { return nullptr; }
    // The value kept in the item (one the new cell could not take), else the new cell's
    // value of the field; 0 when neither.
    virtual int GetNewValue(WORD field, CDV* pValue);
    virtual int ApplyToMemory() { return 0; }
    virtual int ApplyToDatabase() { return 0; }
    virtual int GetNewFields(CFldList&) { return 0; }

    // The changed fields (field ids, in the set's order); 0 when done.
    WORD GetFirstNewFieldId(POSITION& pos) const;
    WORD GetNextNewFieldId(POSITION& pos) const;
    BOOL HasNewField(WORD field);
    const CChangedFieldSet& GetChangedFields() const { return m_changedFields; }
    // No field was given a new value.
    BOOL IsEmpty() const { return m_changedFields.IsEmpty(); }
    // Takes the changed-field set and the approval of another item (not its values).
    void CopyData(CRequestItem* pOther);
    void Disapprove() { m_bApproved = 0; }
    int IsApproved() const { return m_bApproved; }

    // Set by a change item when applying moved its cell to another parent.
    int m_bParentChanged = 0;

protected:
    // The field id of a field number at the item's level.
    WORD KeyOf(WORD field);
    // The value kept in the item itself for the field; 0 (null) when none.
    int GetKeptValue(WORD field, CDV* pValue);
    const CDV* KeptValue(WORD field);
    // Forgets the value kept for the field: the new cell holds a newer one.
    void DropKeptValue(WORD field);
    void SetChanged(WORD fieldId) { m_changedFields.Insert(fieldId); }
    void AddOldChild(CObject* pChild);

private:
    friend class CRequest;
    bool m_bInBlock = false;  // made in a request's block of items, not by new
    int m_bApproved = 1;
    // Owned values, and the old children; made when first needed, since a spread makes an
    // item for every cell it reaches and those have neither.
    std::unique_ptr<CMap<WORD, WORD, CDV*, CDV*>> m_pNewValues;
    CChangedFieldSet m_changedFields;
    std::unique_ptr<CObList> m_pOldChildren;
};

// Changes the values (and perhaps the parent) of one cell. Two tracking copies of the cell,
// owned by the item, carry the new values and the values they replace, so that the item can be
// undone.
class CChangeReqItem : public CRequestItem {
    DECLARE_DYNAMIC(CChangeReqItem)
public:
    CChangeReqItem(const CCubeCell* pCell, CCubeDoc* pDoc);
    ~CChangeReqItem() override;

    CRequestItem* Copy(int inverse) override;
    const CCubeCell* GetOldCell() override { return m_pCell; }
    const CCubeCell* GetNewCell() override;
    const CCubeCell* GetNewParent() override { return m_pNewParent; }
    // The first change keeps the parent it replaces as the old parent.
    void SetNewParent(const CCubeCell* pParent) override;
    // The cell's current value goes into the old-values copy and the value into the new-values
    // copy; a field the copy does not take is kept in the item when the cell can give it.
    int SetNewValue(WORD field, CDV* pValue) override;
    // The same, for a caller that has just read the cell's own value of the field: current is
    // that value, or a null of the new value's type when the cell gave none.
    int SetNewValue(WORD field, CDV* pValue, const CDV& current);
    int GetNewValue(WORD field, CDV* pValue) override;
    // The value GetNewValue gives, without a copy, when the item itself holds it (kept, or
    // logged for a copy not made yet); null when only the new-values copy can tell. It lives
    // until the item takes another value.
    const CDV* PeekNewValue(WORD field);
    // The number PeekNewValue's value gives as CCalcEngine reads numbers (0 for a null or a
    // value without a number), without making a value: 1 with a number, 0 when the value
    // gives none, -1 when the item does not hold the value (only the new-values copy can tell).
    int PeekNewNumber(WORD field, double& number);
    const PObject* GetNewPObject() override;
    HL_TYPE GetHierarchyLevel() override;
    // Moves the cell to its new parent and writes the new values into it; 0 without a
    // document or a cube of the level.
    int ApplyToMemory() override;
    // Writes the new values and parent into the cell and saves it and the cells it has a
    // single link to; 1 when every save succeeded.
    int ApplyToDatabase() override;
    virtual CCubeCell* GetOldValuesCell();

private:
    // The old-values copy. For a cell without a shape (a plan fact cell) it is made from the
    // replaced values when first asked for: a spread gives a new value to every cell it
    // reaches, and most of those items are never undone.
    CTrackCell* OldValues();
    // The new-values copy, made when first asked for (see m_written).
    CTrackCell* NewValues();
    // A value set while the new-values copy is not made yet: the value as the copy's row would
    // take it; the place of the field in the log. -1 when only the copy can tell (it is then
    // made), 0 when the row would refuse the value or already holds it, 1 when taken.
    int Log(WORD field, CDV* pValue);
    // A value logged by the item: a number (or a null of a number type) is kept as its parts,
    // anything else as a whole value of its own. A spread logs a number for every cell it
    // reaches.
    class Logged {
    public:
        Logged() = default;
        Logged(Logged&& other) noexcept;
        Logged& operator=(Logged&& other) noexcept;
        ~Logged();
        void Set(WORD field, WORD fieldId, const CDV& value);
        CDV Value() const;
        // The value as a whole, made in place on first use; it lives as the entry does.
        const CDV* Whole();
        // Whether the value is a number of GetNum (number set) or gives none (null, no
        // number): NumberOf of CCalcEngine alike.
        bool Number(double& number) const;
        // Same null state and Compare 0.
        bool Same(const CDV& value) const;

        WORD field = 0;    // as given
        WORD fieldId = 0;  // at the copy's level (the log of new values)

    private:
        static constexpr std::uint8_t kNull = 1, kBad = 2, kWhole = 4;
        void Free();
        union {
            double m_dNum = 0;
            CDV* m_pWhole;
        };
        std::uint8_t m_type = 0;
        std::uint8_t m_format = 0;
        std::uint8_t m_flags = 0;  // kNull, kBad, kWhole
    };
    // The last value logged for the field id; null when none.
    Logged* LastWritten(WORD fieldId);

    const CCubeCell* m_pCell;
    // Owned. For a plan fact cell it is made when first asked for: until then the item logs
    // the values it takes in m_written, in order, and the copy replays them when it is made.
    // Most items of a spread only ever have their values read back.
    CTrackCell* m_pNewValues;
    bool m_bDeferred = false;
    CFewValues<Logged> m_written;
    CTrackCell* m_pOldValues;  // owned; null until asked for when the cell has no shape
    CFewValues<Logged> m_replaced;  // not yet in the old-values copy, in order
    const CCubeCell* m_pNewParent;
    const CCubeCell* m_pOldParent = nullptr;
    HL_TYPE m_level;
    CCubeDoc* m_pDoc;
};

// Deletes one cell (with its subtree by the schema's delete rule) from its cube.
class CDelReqItem : public CRequestItem {
    DECLARE_DYNAMIC(CDelReqItem)
public:
    CDelReqItem(const CCubeCell* pCell, CCubeDoc* pDoc);
    // The copy form: the rule and the children flag as the source item had them.
    CDelReqItem(const CCubeCell* pCell, CCubeDoc* pDoc, short rule, int hasChildren);

    // Inverse: a restore of the cell; else a delete.
    CRequestItem* Copy(int inverse) override;
    int IsCascade() override { return m_nDelRule != 0 && m_bHasChildren; }
    const CCubeCell* GetOldCell() override { return m_pCell; }
    HL_TYPE GetHierarchyLevel() override;
    // Keeps the cell's children as its old children, tells the plan engine and deletes the
    // cell from its cube; 0 without a document.
    int ApplyToMemory() override;
    // Marks the cell deleted and saves it.
    int ApplyToDatabase() override;

    // The first delete rule of the schema map for the cell's level and primary entity; 0.
    static short DeleteRuleOf(const CCubeCell* pCell);

private:
    const CCubeCell* m_pCell;
    HL_TYPE m_level;
    CCubeDoc* m_pDoc;
    short m_nDelRule;
    int m_bHasChildren;
};

// Marks a cell mirrored; nothing is applied.
class CMirrorReqItem : public CRequestItem {
    DECLARE_DYNAMIC(CMirrorReqItem)
public:
    explicit CMirrorReqItem(const CCubeCell* pCell);

    CRequestItem* Copy(int inverse) override;
    const CCubeCell* GetOldCell() override { return m_pCell; }
    HL_TYPE GetHierarchyLevel() override { return m_level; }
    int ApplyToMemory() override { return 1; }

private:
    const CCubeCell* m_pCell;
    HL_TYPE m_level;
};

// Brings a deleted cell back into its cube.
class CRestoreReqItem : public CRequestItem {
    DECLARE_DYNAMIC(CRestoreReqItem)
public:
    CRestoreReqItem(const CCubeCell* pCell, CCubeDoc* pDoc, short rule = 0, int hadChildren = 0);

    // Inverse: a delete of the cell (its rule and children taken afresh); else a restore.
    CRequestItem* Copy(int inverse) override;
    int IsCascade() override { return m_nDelRule != 0 && m_bHadChildren; }
    const CCubeCell* GetOldCell() override { return m_pCell; }
    HL_TYPE GetHierarchyLevel() override;
    int ApplyToMemory() override;
    // Restores the cell's row: a deletion not yet written is dropped (the row is still
    // stored); a row already deleted is inserted again. Never deletes.
    int ApplyToDatabase() override;

private:
    short m_nDelRule;
    int m_bHadChildren;
    const CCubeCell* m_pCell;
    HL_TYPE m_level;
    CCubeDoc* m_pDoc;
};

// Adds a new entity: owns the pending add cell that builds it.
class CAddReqItem : public CRequestItem {
    DECLARE_DYNAMIC(CAddReqItem)
public:
    explicit CAddReqItem(CAddCell* pAddCell);
    ~CAddReqItem() override;

    // Inverse: a delete of the new cell; else a restore of it.
    CRequestItem* Copy(int inverse) override;
    CAddCell* GetAddCell() override { return m_pAddCell; }
    const CCubeCell* GetNewCell() override;
    const CCubeCell* GetNewParent() override;
    void SetNewParent(const CCubeCell* pParent) override;
    // The pending cell first; a value it does not take is kept in the item.
    int SetNewValue(WORD field, CDV* pValue) override;
    const PObject* GetNewPObject() override;
    HL_TYPE GetHierarchyLevel() override;
    void SetSourceCell(const CCubeCell* pCell) override { m_pSourceCell = pCell; }
    const CCubeCell* GetSourceCell() override { return m_pSourceCell; }
    int GetNewValue(WORD field, CDV* pValue) override;
    int ApplyToMemory() override;
    int ApplyToDatabase() override;
    int GetNewFields(CFldList& fields) override;

private:
    CAddCell* m_pAddCell;  // owned
    const CCubeCell* m_pSourceCell = nullptr;
};
