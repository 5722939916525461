// CRequest: an edit of cube data on its way to the document. Its maker appends items, sets
// their new values and parents, and hands it to the document, which approves it, applies it,
// announces it to the views and empties it. The request owns its items; every accessor that
// takes an item index raises the framework's invalid-argument exception for an index outside
// the items.
#pragma once

#include "HierarchyLevel.h"
#include "PlaneType.h"
#include "RequestItemType.h"

#include "afx.h"
#include "afxcoll.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class CCubeCell;
class CCubeDoc;
class CDV;
class CFldList;
class CPlane;
class CRequestItem;
class PObject;

class CRequest : public CObject {
public:
    explicit CRequest(CCubeDoc* pDoc);
    ~CRequest() override;
    CRequest(const CRequest&) = delete;
    CRequest& operator=(const CRequest&) = delete;

    // Deletes every item and forgets the root container; the request can be filled again. 1.
    int ClearItems();
    int GetCount() const { return static_cast<int>(m_slots.size()); }
    // Puts the request's own items into the given order; the array must hold each of them
    // exactly once (else the invalid-argument exception, and the order stays).
    void ReorderItems(const CObArray& items);
    // Appends a change item of the cell; its index.
    int AppendChangeItem(const CCubeCell* pCell);
    int AppendChangeItem(const CPlane* pPlane, POSITION pos);
    // Appends a change of the cell that gives the field a number (format: the field's format
    // type), kept as numbers: its change item is made, with these values set in this order,
    // when first asked for (GetItem and every accessor that takes an index, so applying and
    // undo copies too). A spread gives a number to every cell it reaches, and most of those
    // items are only read back by the engine before the request is applied. Only for a field
    // whose row holds doubles as they are. Its index.
    int AppendNumberChange(const CCubeCell* pCell, WORD field, double number, int format);
    // The same, given the field as the item keeps it (the map's id at the cell's level), which
    // the caller has worked out once for many cells.
    int AppendNumberChange(const CCubeCell* pCell, WORD field, WORD key, double number, int format);
    // Of a change kept as numbers: 1 with the field's number (and its format), 0 when it has
    // none for the field; -1 when item i is made (ask the item).
    int FindKeptNumber(int i, WORD field, double& number, int& format) const;
    // Sets the field's number of a change still kept as numbers; false when item i is made or
    // has no room for another field (then set it on GetItem(i), which makes it).
    bool SetKeptNumber(int i, WORD field, double number, int format);
    // The cell of a change kept as numbers, and its changed fields in the order its item would
    // walk them given (the ids the item keeps, as GetChangedFields gives them); null when
    // item i is made.
    const CCubeCell* GetKeptCell(int i) const;
    int GetKeptFields(int i, const WORD*& fields) const;
    // How many change items have been made from changes kept as numbers.
    int GetMadeFromNumbersCount() const { return m_nMadeFromNumbers; }
    // Appends a delete item of the cell (or the plane's cell at the position); its index.
    int AppendDeleteItem(const CCubeCell* pCell);
    int AppendDeleteItem(const CPlane* pPlane, POSITION pos);
    int AppendMirrorItem(const CCubeCell* pCell);
    // Appends an add item of a new entity (a pending add cell of the level, entity and plane
    // type); unless the entity is 1, 4096 or 0x800000 it is placed under the root container.
    int AppendAddItem(PLANE_TYPE type, HL_TYPE level, DWORD entity, const CCubeCell* pParent);
    // Appends an add item copying the source. With a copy mode (1 asks new version or new ID,
    // 2 asks the new ID at once) a planogram section's copy gets its ID and version from the
    // user and the database; -1 when the copy was cancelled or a database check failed (the
    // item then stays in the request).
    int AppendAddItem(HL_TYPE level, DWORD entity, const CCubeCell* pSource, int copyMode);
    // The copy of a BPT: the copy-method dialog is filled from the coordinates and texts; a new
    // BPT (result 538) takes the coordinates the user chose back into the parameters and an ID
    // of its coordinates, version 1; a new version (537) keeps the ID with the next version;
    // Cancel (2) takes the item out again. The index of the appended item.
    int AppendAddItem(const CCubeCell* pSource, int& locationId, int& locationLevel, CString& text1, int& merchId,
                      int& merchLevel, CString& text2, int& orientId, CString& text3, int& typeId, CString& text4,
                      int& out1, int& out2, int& result);
    // The kind of item i, by its class.
    REQITEM_TYPE GetType(int i) const;
    CRequestItem* GetItem(int i) const;

    // Forwards to item i.
    const CCubeCell* GetOldCell(int i) const;
    const CCubeCell* GetNewCell(int i) const;
    const CCubeCell* GetNewParent(int i) const;
    void SetNewParent(int i, const CCubeCell* pParent);
    int IsCascade(int i) const;
    const PObject* GetNewPObject(int i) const;
    int GetNewFields(int i, CFldList& fields) const;
    const CObList& GetOldChildren(int i) const;
    HL_TYPE GetHierarchyLevel(int i) const;
    int SetNewValue(int i, WORD field, CDV* pValue);
    int GetNewValue(int i, WORD field, CDV* pValue) const;
    void SetSourceCell(int i, const CCubeCell* pCell);
    const CCubeCell* GetSourceCell(int i) const;
    BOOL HasNewField(int i, WORD field) const;
    WORD GetFirstNewFieldId(int i, POSITION& pos) const;
    WORD GetNextNewFieldId(int i, POSITION& pos) const;
    // The old cell's value of the field; 0 when the item has no old cell.
    int GetOldValue(int i, WORD field, CDV* pValue) const;
    void Disapprove(int i);
    // Reads the direct children of item i's old cell when they are not loaded yet, through the
    // levels of its hierarchy (location, else product).
    void LoadImmediateChildren(int i);
    // 1 when every item is approved, also when there are none.
    int IsApproved() const;

    // The cell under which added items are placed.
    const CCubeCell* GetRootContainer() const { return m_pRootContainer; }
    void SetRootContainer(const CCubeCell* pCell) { m_pRootContainer = pCell; }
    CCubeDoc* GetDocument() const { return m_pDoc; }

    // The side an edit was made from: 0 none, 1 front, 2 left, 3 right, 4 top.
    void SetViewFront() { m_nView = 1; }
    void SetViewLeft() { m_nView = 2; }
    void SetViewRight() { m_nView = 3; }
    void SetViewTop() { m_nView = 4; }
    BOOL IsViewFront() const { return m_nView == 1; }
    BOOL IsViewLeft() const { return m_nView == 2; }
    BOOL IsViewRight() const { return m_nView == 3; }
    BOOL IsViewTop() const { return m_nView == 4; }

    bool GetIsFixtAssembly() const { return m_bFixtAssembly; }
    void SetIsFixtAssembly(bool on) { m_bFixtAssembly = on; }
    const CCubeCell* GetFixtAssemblyCell() const { return m_pFixtAssemblyCell; }
    void SetFixtAssemblyCell(const CCubeCell* pCell) { m_pFixtAssemblyCell = pCell; }
    int DragFromOutside() const { return m_nDragFromOutside; }
    void SetDragFromOutside(int on) { m_nDragFromOutside = on; }

    // Kept, never read; DoWeUpdate is always true.
    static void DoUpdate(bool on) { sm_bDoUpdate = on; }
    static bool DoWeUpdate() { return true; }
    static bool sm_bDoUpdate;

    // The move flag: 1 for the change items of a move.
    void SetMoveFlag(int on) { m_nTag = on; }
    int GetMoveFlag() const { return m_nTag; }

    // 1: applied without approval. Not interpreted here; both (the move flag is m_nTag) go
    // into undo copies and come back with them.
    int m_nType = 0;
    int m_nTag = 0;

protected:
    friend class CCubeDoc;
    friend class CUnitCommandItem;
    // Restores, then adds (a sub-fixture add may trade places once, so that stacked
    // sub-fixtures arrive in order), then changes, then deletes, each from the last to the
    // first; 1 when every item applied. Mirror and other items are not applied. All or
    // nothing: when an item fails, the items applied before it are undone by their inverse
    // copies, latest first, and the result is 0.
    int ApplyToMemory();
    // Every item from the last to the first; 1 when all applied.
    int ApplyToDatabase();

private:
    int Append(CRequestItem* pItem);
    static bool TakesRootContainer(DWORD entity);
    // The planogram copy's questions; the item's index, or -1.
    int AskPlanogramCopy(int index, const CCubeCell* pSource, int copyMode);
    // 1 when no section of the location has the ID, 0 when one has, -1 on a database error.
    int UniqueUserId(CString userId, long locationId);
    // The next version of the ID at the location (1 when there is none); 0 on a database error.
    long UniqueVersionId(CString userId, long locationId);
    // The highest version of the BPTs of these coordinates; database errors pass to the caller.
    long GetMaxVersion(long locationId, short locationLevel, long merchId, short merchLevel, long typeId,
                       long orientId);

    // An item of the request: made, or a change still kept as numbers. A spread keeps one
    // for every cell it reaches, most of them of one field: that one sits in the slot itself,
    // a change of more fields keeps them all in m_more.
    static constexpr int kKeptFields = 4;
    struct More {
        std::uint8_t formats[kKeptFields] = {};
        WORD fields[kKeptFields] = {};  // as given
        WORD keys[kKeptFields] = {};    // as the item keeps them (the map's ids at its level)
        double numbers[kKeptFields] = {};
    };
    struct Slot {
        void* p = nullptr;  // the item (owned) when made, else the cell
        union {
            double number = 0;   // of the one field
            std::uint32_t more;  // the fields' place in m_more, with more than one
        };
        WORD field = 0;
        WORD key = 0;
        std::uint8_t format = 0;
        std::uint8_t count = 0;
        bool made = true;
        CRequestItem* Item() const { return made ? static_cast<CRequestItem*>(p) : nullptr; }
        const CCubeCell* Cell() const { return made ? nullptr : static_cast<const CCubeCell*>(p); }
    };
    // The place of the field among a kept change's fields; -1 when none.
    int KeptPlace(const Slot& slot, WORD field) const;
    const WORD* KeptKeys(const Slot& slot) const { return slot.count > 1 ? m_more[slot.more].keys : &slot.key; }
    // The item of a slot, made from its numbers when it is still kept as numbers.
    CRequestItem* Made(Slot& slot) const;
    CRequestItem* NewChangeItem(const CCubeCell* pCell) const;
    // Kept in blocks: a spread appends an item per cell it reaches, and one array would be
    // copied, and a large block freed, each time it grew. Items are made on first use.
    mutable std::deque<Slot> m_slots;
    std::vector<More> m_more;
    // The memory of the change items, made in blocks for the same reason.
    class ItemBlocks;
    mutable std::unique_ptr<ItemBlocks> m_pBlocks;
    mutable int m_nMadeFromNumbers = 0;
    const CCubeCell* m_pRootContainer = nullptr;
    CCubeDoc* m_pDoc;
    int m_nView = 0;
    bool m_bFixtAssembly = false;
    const CCubeCell* m_pFixtAssemblyCell = nullptr;
    int m_nDragFromOutside = 0;
};
