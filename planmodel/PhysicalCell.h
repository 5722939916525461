// TPhysicalCell: the cells that keep a drawn physical object (PObject) through the object
// manager: the location cells and the BPT cell. Each class that derives from it (Cell) keeps its
// own softlines code and re-entry flag.
#pragma once

#include "CubeCell.h"
#include "EntityBits.h"

#include "PValueSource.h"

template <class Cell>
class TPhysicalCell : public CCubeCell, public PValueSource {
public:
    // Deletes the physical object.
    ~TPhysicalCell() override;

    // Attribute 0: a softlines product (at product level only).
    BOOL IsA(CUBECELL_ATTRIBUTE attribute) const override;
    void ClearLinks() override;
    void ClearLink(const CCubeCell* pCell) override;
    // The first placement builds the object.
    void SetParent(CRelative* pParent, int updateIds) override;

    PObject* GetPObject() const override { return m_pPObject; }
    void Refresh() override;
    // A new object of the class's kind (SolidMgr), not kept.
    PObject* CreatePObject() override;
    void UpdatePObject(WORD fieldId) override;
    void BuildPObject() override;
    void DestroyPObject() override;
    void CopyPObject(const CCubeCell* pSource, int how) override;
    void UpdatePObjectValues() override;
    void SetPObjectParent(CCubeCell* pParent) override;
    // The space measures 63 to 66 (areas, volume and width) of the object.
    BOOL GetPObjectValue(WORD appField, CDV* pValue) const override;
    void UpdateParentIdValues() override;
    // The base copy, and a blank master row when the source links to a master with one.
    void CopyBlankData(const CCubeCell& source) override;

    // The values the object is built from: the cell's own.
    BOOL GetPhysicalValue(WORD appField, double& value) const override;

protected:
    TPhysicalCell() = default;

    PObject* m_pPObject = nullptr;

private:
    // Whether a merchandise type is the "Softlines" type (looked up until found).
    static BOOL IsSoftlinesType(double type);

    // The merchandise type code of "Softlines"; -1 until found.
    static short s_softlinesCode;
    // Set while a space measure asks the softlines test.
    static BOOL s_inPObjectValue;
};
