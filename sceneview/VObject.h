// VObject: the view of one model object in a viewport: its flags, the representations it owns,
// the model object and cell it shows, the box of its representations and, for a location
// with a floor-plan shape, the outline rows.
#pragma once

#include "VAttributes.h"
#include "VDrawValues.h"

#include "MBounding.h"
#include "UPtrArray.h"

#include <memory>

class CCubeCell;
class CObject;
class CellObject;
class MMatrix;
class VRep;

class VObject {
public:
    explicit VObject(const CObject* pObject);
    // Deletes the representations and the outline rows.
    ~VObject();
    VObject(const VObject&) = delete;
    VObject& operator=(const VObject&) = delete;

    const CObject* Object() const { return m_pObject; }
    void SetObject(const CObject* pObject) { m_pObject = pObject; }
    const CCubeCell* Cell() const { return m_pCell; }
    void SetCell(const CCubeCell* pCell)
    {
        m_pCell = pCell;
        m_drawValues.Forget();
    }
    // What drawing keeps of the cell's values (VDrawValues::Of brings it up to date).
    VDrawValues& DrawValues() const { return m_drawValues; }
    const UPtrArray<VRep>& Reps() const { return m_reps; }
    const MBoundingBox& GetBoundingBox() const { return m_box; }
    // The outline rows; owned, null unless the builder attached them.
    std::unique_ptr<CellObject>& GetOutlinesRecordSetPtr() { return m_outlines; }
    CellObject* GetOutlines() const { return m_outlines.get(); }

    // Sets or clears the bits; clearing VSA_SELECTED also clears VSA_GDI_SELECTED, and a change
    // of VSA_OUTLINE, VSA_DATA_SIZED or bit 0x10 (even to the same value) marks for rebuild.
    void SetAttribute(DWORD type, int on);
    // The whole word, then marks for rebuild.
    void SetAttribute(const VSpecialAttributes& attributes);
    DWORD GetAttribute(DWORD type) const { return m_attributes.GetAttribute(type); }
    const VSpecialAttributes& Attributes() const { return m_attributes; }

    // Takes the representation, recomputes its box and widens this box by it (stack-limit lines
    // excepted). The builder has already initialised it with the matrix.
    void AddRep(VRep* pRep, const MMatrix& matrix);
    void DeleteVReps();
    // Marks the representation nearest the viewer (smallest minimum z; the first of equals;
    // stack-limit lines excepted) as foremost.
    void SetForemostVRep();
    // Whether the model object is an overlay item associated with printing only.
    bool Is_Associate_PrintSpecific_FOverlayTextItem() const;

private:
    std::unique_ptr<CellObject> m_outlines;
    VSpecialAttributes m_attributes;
    UPtrArray<VRep> m_reps;
    const CObject* m_pObject;
    const CCubeCell* m_pCell;
    MBoundingBox m_box;
    mutable VDrawValues m_drawValues;
};
