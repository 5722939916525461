// CPlanRootCell: the root of a plan's sub-assortment tree, a cell of one entity at a level
// of its own (outside the hierarchies), filled from the database by Init. The cell owns the
// row Init reads and its definition.
#pragma once

#include "CubeCell.h"

class CCubeDoc;
class CDataDef;

class CPlanRootCell : public CCubeCell {
    DECLARE_DYNCREATE(CPlanRootCell)
public:
    CPlanRootCell();
    // A cell of exactly that entity at that level.
    CPlanRootCell(DWORD entity, HL_TYPE level);
    ~CPlanRootCell() override;

    DWORD GetPrimaryEntity() const override { return GetEntities(); }

    // A sub-assortment root (entity exactly 0x20000) reads the sub-assortment row of the id
    // (field 28350) on the document's database; the row's state becomes the cell's. 0 for any
    // other entity, an unknown table or a database error (shown with the driver's text).
    int Init(CDV* pId, CCubeDoc* pDoc);

private:
    CData* m_pOwnRow = nullptr;     // owned
    CDataDef* m_pOwnDef = nullptr;  // owned
};
