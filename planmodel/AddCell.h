// CAddCell: the new entity of an add request before it is applied. It builds the cell of the
// requested level and entity, the cells the schema's triggers ask for, and a new row for every
// entity each cell uses; copies keys and values from an optional template cell; finds rows and
// cells that already exist under the same keys; and links the new cells with one another.
// Applying it hands rows and cells to the document (memory) or saves them (database). Until
// then it owns its cells, rows and the definitions it made; rows handed to a cube are bound to
// the cube's own definitions, so none outlives its definition.
#pragma once

#include "HierarchyLevel.h"
#include "PlaneType.h"

#include "MapDWordDWordToOb.h"

class CCubeCell;
class CCubeDoc;
class CData;
class CDV;
class CFldList;
class CLorvantiDb;
class PObject;

class CAddCell {
public:
    CAddCell(CCubeDoc* pDoc, HL_TYPE level, DWORD entity, const CCubeCell* pTemplate, PLANE_TYPE planeType);
    ~CAddCell();
    CAddCell(const CAddCell&) = delete;
    CAddCell& operator=(const CAddCell&) = delete;

    // Rows and cells join the document's cubes; 1 (also when the document had the cell).
    int ApplyToMemory();
    // Rows join the cubes and every new cell is saved; 1 when every save succeeded.
    int ApplyToDatabase();
    // 1 when one of the new cells took the value; a key field finds the entities again.
    int SetNewValue(WORD appField, CDV* pValue);
    // The first new cell's value; 0 when none has one. There is no old value.
    int GetNewValue(WORD appField, CDV* pValue) const;
    int GetOldValue(WORD, CDV*) const { return 0; }
    const PObject* GetNewPObject() const;
    HL_TYPE GetHierarchyLevel() const { return m_level; }
    CCubeDoc* GetCubeDoc() const { return m_pDoc; }
    // Every field of the new cells' rows that the cells know, sorted.
    void GetFieldList(CFldList& list) const;

    // The cell of the requested level and entity (the document's, once applied).
    CCubeCell* GetNewCell() const { return m_pMainCell; }
    const CCubeCell* GetNewParent() const { return m_pNewParent; }
    void SetNewParent(const CCubeCell* pParent) { m_pNewParent = pParent; }

    // The id of the last fixture assembly's head peg applied in this process.
    static long sm_lLastAssemblyHeadId;

private:
    void CreateCell(HL_TYPE level, DWORD entity);
    CData* CreateData(HL_TYPE level, DWORD entity);
    void CopyTemplateIds(const CCubeCell* pTemplate);
    void FindLiveData();
    void UpdateData();
    void UpdateLinks();
    void LinkPairs();
    int VerifyAdd();
    const CCubeCell* LookupLiveCell(CCubeCell* pCell);
    const CData* LookupLiveData(CData* pData);
    // Moves the new rows into the cubes (the cube's row wins); fixture assembly heads on the way.
    void HandRowsToCubes(bool assemblies);

    CCubeCell* m_pMainCell = nullptr;
    const CCubeCell* m_pNewParent = nullptr;
    CMapDWordDWordToOb m_definitions;  // CDataDef*, owned
    CMapDWordDWordToOb m_newRows;      // CData*, owned until applied
    CMapDWordDWordToOb m_liveRows;     // CData* of the cubes, not owned
    CMapDWordDWordToOb m_newCells;     // CCubeCell*, owned until applied
    HL_TYPE m_level;
    DWORD m_dwEntity;
    PLANE_TYPE m_planeType;
    CCubeDoc* m_pDoc;
    CLorvantiDb* m_pDb;
    int m_bHasTemplate;
    // The main cell left in the map when the document already had its key.
    CCubeCell* m_pOwnMainCell = nullptr;
};
