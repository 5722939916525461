// CCubeCell: one entity (a store, a section, a fixture, a product, a merchandise node, a
// period, a plan row) as the system sees it. Its values live in data rows of the entities it
// uses; a value its own rows do not hold is looked up, in a fixed order, in the cells it is
// linked to, in location-roll cells, in its physical object and in its ancestors. It carries
// its change state for saving, how far its children are loaded, its links to cells of other
// entities, the rollup of changed numbers into its ancestors, and the slots through which
// subclasses keep a physical (drawn) object.
#pragma once

#include "Relative.h"

#include "ValueSource.h"

#include "CellStates.h"
#include "DV.h"
#include "HierarchyLevel.h"
#include "PlaneType.h"

#include <iosfwd>
#include <memory>
#include <utility>
#include <vector>


class CData;
class CLorvantiDb;
class CMapField;
class CSectionContext;
class CViewCfg;
class PObject;

// What IsA asks of a cell.
enum CUBECELL_ATTRIBUTE : int {
    CUBECELL_SOFTLINES = 0  // a product of the softlines merchandise type
};

class CCubeCell : public CRelative, public FValueSource {
    DECLARE_DYNCREATE(CCubeCell)
public:
    using CellState = CELL_STATE;
    using CHILDLOADED = CHILD_LOADED_STATE;

    CCubeCell();
    // A copy (state 4) deletes the cells it is single-linked to (copies made with it) and
    // its rows, an orphan also their definitions; every cell frees its link containers.
    ~CCubeCell() override;

    void Serialize(CArchive& ar) override;

    // The level member when set, else the level of the first row's definition, else 0.
    virtual HL_TYPE GetHierarchyLevel() const;
    virtual PLANE_TYPE GetPlaneType() const { return PLANE_NONE; }

private:
    // Whether the cell, its links or its ancestors hold the field; cells already visited
    // answer 0, so that cycles of links end.
    virtual BOOL HasField(WORD appField, CPtrArray& visited) const;

public:
    // 0 for field 0.
    virtual BOOL HasField(WORD appField) const;
    virtual BOOL IsA(CUBECELL_ATTRIBUTE attribute) const;

    // The value of an application field (or of a field id) at a level (0: the cell's own),
    // found by the value lookup. 1 when a row (or the physical object) answered, a null value
    // included; 0 otherwise. lookup non-zero gives the looked-up text of a coded field. The
    // item editor, the layout editor grid and the layout view are the optional context of the
    // section being shown. Without a context, while a PReadFrame is open, the answer is kept
    // for the frame.
    virtual BOOL GetValue(WORD appField, CDV* pValue, int lookup = 0, HL_TYPE level = HL_NONE,
                          CSectionContext* pEditor = nullptr, CSectionContext* pGrid = nullptr,
                          CSectionContext* pLayout = nullptr) const;
    // The number GetValue gives at the cell's level (no lookup, no context), read where the
    // row holds it, without a copy of the value; 0, the output untouched, when GetValue gives
    // none, a null or no number. A class that answers GetValue otherwise answers this alike.
    virtual BOOL GetNumberValue(WORD appField, double& number) const;
    // The model's change count: it grows with every write to a cell (its values, links,
    // parent, state), to a row or to a physical object, in this process. What a view keeps
    // of values it read is good while the count is unchanged.
    static unsigned long ModelChangeCount();
    // What labels and highlights read: the value by GetValue, and the colour (field 13; 0
    // when the cell has none).
    BOOL GetFieldValue(WORD field, CDV& value, int lookup) const override;
    COLORREF GetOwnColor() const override;
    // The map field of the own row that holds the field for the cell's level; null when none.
    virtual const CMapField* GetMapField(WORD appField) const;
    // A new empty cell of the cell's own class; the caller owns it.
    virtual CCubeCell* NewCell() const;
    virtual DWORD GetPrimaryEntity() const { return 0; }
    virtual HL_TYPE GetLinkLevel(DWORD entity) const;
    // Gives the rows' template fields the template cell's values (nothing for null).
    virtual void AddTemplateValues(const CCubeCell* pTemplate);
    // Drop all links (the linked cells keep theirs), or those to one cell.
    virtual void ClearLinks();
    virtual void ClearLink(const CCubeCell* pCell);
    using CRelative::SetParent;
    // Moves the cell under a parent; with updateIds (and not deleted) the cell and its
    // descendants take their new ancestors' ids.
    virtual void SetParent(CRelative* pParent, int updateIds);
    virtual void BeginUpdate();
    // Writes the value into the row that holds the field (own rows, single links,
    // ancestors) and rolls it up while rollups are on. 1 when a row took it.
    virtual BOOL SetValue(WORD appField, CDV* pValue);
    virtual void TrackChange(WORD appField);
    // When the nesting of BeginUpdate comes back to 0, Refresh.
    virtual void EndUpdate();

    // The physical object and its upkeep; a cell of this class has none.
    virtual PObject* GetPObject() const { return nullptr; }
    virtual void Refresh() {}
    virtual PObject* CreatePObject() { return nullptr; }
    virtual void UpdatePObject(WORD) {}
    virtual void BuildPObject() {}
    virtual void DestroyPObject() {}
    virtual void CopyPObject(const CCubeCell*, int) {}
    virtual void UpdatePObjectValues() {}
    virtual void SetPObjectParent(CCubeCell*) {}
    virtual BOOL GetPObjectValue(WORD, CDV*) const { return FALSE; }
    virtual void UpdateParentIdValues() {}

    // Writes the cell's node of the VRML geometry dump at a depth (its level), its children's
    // nodes inside it; a cell without a physical object writes nothing.
    void DumpGeometry(std::ofstream* pStream, int depth) const;

    // Adds a new blank row of the definition of each row of the other cell; CopyData fills
    // each from the other row.
    virtual void CopyBlankData(const CCubeCell& other);
    virtual void CopyData(const CCubeCell& other);

    // Entities and rows.
    void AddEntity(DWORD entity) { m_dwEntities |= entity; }
    void AddLinkEntity(DWORD entity) { m_dwLinkEntities |= entity; }
    BOOL UseEntity(DWORD entity) const { return (m_dwEntities & entity) != 0; }
    DWORD GetEntities() const { return m_dwEntities; }
    DWORD GetLinkEntities() const { return m_dwLinkEntities; }
    // Adds a row of an entity the cell uses (others are ignored); its data state 1, 2 or 3
    // becomes the cell's state and its definition's level the cell's when it has none.
    void AddData(CData* pData);
    // The rows in order (not owned unless the cell is a copy).
    const CList<CData*, CData*>& GetDataList() const { return m_dataList; }
    // Drops the rows (not deleted) and sets the state to 0, a copy's included.
    void ClearData();
    // Deletes the single-linked copies and the rows (an orphan's definitions too).
    void DeleteData();
    // Appends the field ids of every row, row by row, in definition order.
    void GetFieldIds(CWordArray& ids) const;
    // Adds to the configuration, for every field of the rows whose application number is a
    // common field, that number's field id at the level; nothing for a null configuration.
    void FillConfigurationWithCommonFields(CViewCfg* pCfg, HL_TYPE level) const;
    void SetLevel(HL_TYPE level) { m_level = level; }
    HL_TYPE GetLevel() const { return m_level; }

    // Values; the typed forms pass no view context.
    BOOL GetFixCalValue(WORD appField, CDV* pValue, int lookup, HL_TYPE level, CSectionContext* pEditor,
                        CSectionContext* pGrid, CSectionContext* pLayout, int storedKind4) const;
    // The value as text; empty when there is none.
    CString GetStringValue(WORD appField, int lookup = 0, HL_TYPE level = HL_NONE) const;
    // The value as a number; 0 when there is none.
    int GetIntValue(WORD appField, int lookup = 0, HL_TYPE level = HL_NONE) const;
    long GetLongValue(WORD appField, int lookup = 0, HL_TYPE level = HL_NONE) const;
    float GetFloatValue(WORD appField, int lookup = 0, HL_TYPE level = HL_NONE) const;
    double GetDoubleValue(WORD appField, int lookup = 0, HL_TYPE level = HL_NONE) const;
    // 1 with the number stored when there is one; 0, the output untouched, otherwise.
    BOOL GetIntValue(WORD appField, int* pValue, int lookup = 0, HL_TYPE level = HL_NONE) const;
    BOOL GetDoubleValue(WORD appField, double* pValue, int lookup = 0, HL_TYPE level = HL_NONE) const;
    // The value lookup in a grid or layout context; the map field through which the value was
    // found (null when none, or when the physical object answered).
    const CMapField* GetpFieldForTelvo(WORD appField, CDV* pValue, int unused, CSectionContext* pGrid,
                                       CSectionContext* pLayout) const;
    // The null flag of the first row holding the field (own rows, single links, ancestors);
    // 0 when no row holds it.
    BOOL IsNull(WORD appField, int& isNull) const;
    // The value object of the first row holding the field id (unconverted); null when none.
    CDV* Field(WORD fieldId) const;
    // Whether the own row holding the field marks it changed.
    BOOL FieldChanged(WORD appField) const;
    // Whether the field may not be edited on this cell.
    BOOL IsFieldReadOnly(const CMapField* pField) const;

    // Computed values written into the rows where they differ from the stored ones.
    void UpdateCalculatedValues();
    // Foreign-key fields take the values of the fields they refer to; then Refresh.
    void SetForeignKeys();
    // Before a foreign-key field takes a new value: the single link of the field's link entity
    // moves to the global document's cell of that key. True when the link moved; false for a
    // field without link entity (or one this cell does not link), for the cell it already
    // links, and when no cell has the key (the old link is kept).
    bool RelinkForeignKey(WORD fieldId, const CDV* pValue);

    // Links.
    // Links to a cell of one of the link entities: singly (replacing the link of that entity)
    // or, for location-roll cells of a location cell above level 7, among the many links.
    // Unless noBackLink, the other cell lists this one among its many links.
    void UpdateLinkTo(CCubeCell* pOther, int forceSingle, int noBackLink);
    // Itself for its own primary entity; the linked cell of a link entity; else null.
    CCubeCell* GetSingleLink(DWORD entity) const;
    CCubeCell* GetFirstSingleLink(POSITION& pos) const;
    CCubeCell* GetNextSingleLink(POSITION& pos) const;
    CCubeCell* GetFirstManyLink(POSITION& pos) const;
    CCubeCell* GetNextManyLink(POSITION& pos) const;
    DWORD GetManyLinkEntities() const { return m_dwManyLinkEntities; }
    // Drops the rows (not deleted), leaves the many links of the cells it links to, frees its
    // link containers and leaves its parent's child set (keeping its parent pointer).
    void BreakLinks();

    // State and structure.
    int GetCellState() const { return m_nCellState; }
    void SetCellState(UINT state);
    void ClearCellState() { SetCellState(CELL_UNCHANGED); }
    // Keeps the state (unless deleted) and the parent around a temporary removal.
    void SaveCellState();
    void RestoreCellState() { SetCellState(static_cast<UINT>(m_nSavedState)); }
    // The row of a cell deleted while it was still new: never stored, so no delete writes it.
    const CData* UnstoredDeletedRow() const;
    void SaveParent() { m_pSavedParent = GetParent(); }
    void RestoreParent();
    // 1 leaves 2 in place; any other value is stored.
    void SetChildrenLoaded(CHILDLOADED state);
    BOOL IsDirectChildrenLoaded() const { return m_nChildrenLoaded == 1 || m_nChildrenLoaded == 2; }
    BOOL IsAllChildrenLoaded() const { return m_nChildrenLoaded == 2; }

    // Keys, through the row of the primary entity (a market-finance cell: its history row's
    // keys, then its plan row's). An index outside the keys raises the invalid-argument
    // exception.
    int GetNumPrimaryKeys() const;
    WORD GetPrimaryKeyAt(int index) const;
    int GetNumSecondaryKeys() const;
    WORD GetSecondaryKeyAt(int index) const;
    int GetNumForeignKeys() const;
    WORD GetForeignKeyAt(int index) const;
    BOOL CreatePrimaryKey(CString& key) const;
    BOOL CreateSecondaryKey(CString& key) const;
    BOOL CreateForeignKey(DWORD entity, CString& key) const;
    BOOL CreateParentKey(HL_TYPE& level, CString& key) const;
    // The field of the row that holds the id of the cell's ancestor at a level; 0 when none.
    WORD GetLevelFieldIdForChildrenAt(HL_TYPE level) const;
    // From a level, the next level down the hierarchy that the row names, and its field.
    WORD GetNextLevelFieldIdForChildren(HL_TYPE& level) const;

    // A copy for editing (state 4) that owns its rows: blank or with the values, with copies of
    // the single-linked cells when asked; no parent. The caller deletes it.
    CCubeCell* MakeCopy(int blank, int withLinks) const;
    // Turns the cell into a copy owning its definitions with one new row of its level and
    // primary entity.
    void SetAsOrphan(CLorvantiDb* pDb);
    // Merges a second loaded instance of the same entity into this one.
    void Add(const CCubeCell* pOther);
    // Takes over the other cell's values (and its parent).
    CCubeCell& operator+=(const CCubeCell& other);
    // Copies the shared attributes of one cell into another.
    static void CopySharedAttributes(CCubeCell* pSource, CCubeCell* pTarget, int flag);
    // Appends to out a new SharedFieldValue (owned by the caller) for each target field of
    // (entity, level) shared with the source cell that out does not hold yet; with a list of
    // map fields, only those targets.
    static void CopySharedAttributes(CCubeCell* pSource, DWORD entity, HL_TYPE level, CObList* pFields,
                                     CObList& out, int flag);

    // Rollup of a changed field into the ancestor that holds its rollup target.
    void Rollup(CCubeCell* pFrom, const CMapField* pField, int subtractPrevious);
    // Rolls up every changed rollup field of the rows, then of the single-linked cells.
    void DoRollups(CCubeCell* pFrom, int subtractPrevious);

    // Saves the cell's rows in one transaction; 1 only when every row was written. A row that
    // another user changed since it was read is not written over: the user is told
    // (kChangedByAnotherUser) once the transaction has been rolled back.
    BOOL Save();
    static constexpr const char* kChangedByAnotherUser =
        "The record was changed by another user after you opened it. Nothing was saved; open it again.";

    // Whether SetValue rolls changes up (process-wide; loading switches it off).
    static void EnableRollups(int enable) { m_enablerollups = enable; }
    static int m_enablerollups;

protected:
    BOOL ISetValue(WORD fieldId, CDV* pValue, CDV* pOldValue, const CMapField*& pField);
    // The search of the value lookup; returns the column type of the answer.
    int IGetValue(WORD fieldId, WORD appField, CDV* pValue, const CMapField*& pField, CSectionContext* pEditor,
                  CSectionContext* pGrid, CSectionContext* pLayout) const;
    // The same search; with ppHeld, a row's stored or other value is given as the value the
    // row holds (*ppHeld) instead of a copy into pValue.
    int IGetValue(WORD fieldId, WORD appField, CDV* pValue, const CMapField*& pField, CSectionContext* pEditor,
                  CSectionContext* pGrid, CSectionContext* pLayout, const CDV** ppHeld) const;
    // GetNumberValue through GetValue itself, for the classes that answer GetValue otherwise.
    BOOL NumberThroughGetValue(WORD appField, double& number) const;
    // The previous value of the first row holding the field; 1 when a row was found.
    BOOL GetPreviousValue(WORD fieldId, CDV*& pPrevious) const;
    // The first row holding a field id, the first of an entity.
    CData* GetData(WORD fieldId) const;
    CData* GetEntityData(DWORD mask) const;
    CData* CreateData(CLorvantiDb* pDb, HL_TYPE level, DWORD entity);

    void SetSingleLink(const CCubeCell* pCell);
    void AddManyLink(const CCubeCell* pCell);
    void RemoveSingleLink(DWORD entity);
    void RemoveSingleLinks();
    void RemoveManyLink(const CCubeCell* pCell);
    void RemoveManyLinks();

    // Returns the difference rolled into the target.
    double Rollup(const CCubeCell* pTarget, WORD targetField, WORD sourceField, int subtractPrevious);
    // A new physical object (the fixture type changed), in the old one's place: inside the
    // parent's object and holding the children's.
    void RebuildPObject();

    // The marks of the walks over links and ancestors (CubeCellGuard.h).
    class CSearchGuard;

private:
    struct FrameReads;
    void LookupCodedValue(const CMapField* pField, CDV* pValue) const;
    std::vector<const CMapField*> RollupChain(const CMapField* pField) const;
    BOOL LookupValue(int columnType, const CMapField* pField, CDV* pValue, int lookup, CSectionContext* pEditor,
                     CSectionContext* pGrid, int storedKind4) const;
    void CalculateValue(const CMapField* pField, CDV* pValue, CSectionContext* pEditor, CSectionContext* pGrid,
                        int storedMode) const;
    BOOL IsLocationRollCandidate(const CCubeCell* pRoll, const CCubeCell* pSection) const;
    const CCubeCell* ParentCell() const;
    CCubeCell* ParentCell();
    CData* FindHoldingRow(WORD fieldId) const;
    CData* PrimaryRow() const;
    CData* MarketFinanceRow(DWORD entity) const;
    // The key fields of a kind (0 primary, 1 secondary, 2 foreign): the primary row's, or a
    // market-finance cell's history row's followed by its plan row's.
    void KeyFields(int kind, const CWordArray*& first, const CWordArray*& second) const;
    int KeyCount(int kind) const;
    WORD KeyAt(int kind, int index) const;

    DWORD m_dwLinkEntities = 0;
    // By entity, in the order the framework's hash map of 17 buckets would visit them (the
    // first link holding a field answers): by bucket, the latest added first within one.
    std::vector<std::pair<DWORD, CCubeCell*>> m_singleLinks;
    DWORD m_dwManyLinkEntities = 0;
    CList<CCubeCell*, CCubeCell*>* m_pManyLinks = nullptr;
    CList<CData*, CData*> m_dataList;
    HL_TYPE m_level = HL_NONE;
    DWORD m_dwEntities = 0;
    int m_nCellState = CELL_UNCHANGED;
    int m_nChildrenLoaded = CHILDREN_NOT_LOADED;
    int m_nUpdateDepth = 0;
    int m_bOwnsDefinitions = 0;
    int m_nSavedState = CELL_UNCHANGED;
    CRelative* m_pSavedParent = nullptr;
    bool m_bDestroying = false;
    mutable std::unique_ptr<FrameReads> m_pFrameReads;
};

// One collected value of a copy of shared attributes.
class SharedFieldValue : public CObject {
public:
    SharedFieldValue(WORD fieldId, const CDV& value) : m_wFieldId(fieldId), m_value(value) {}
    WORD m_wFieldId;
    CDV m_value;
};
