// VPenSelector: chooses the pen and brush a representation is drawn with (selection dotted,
// outline objects in their colour, the rest black; solid fills, or hatches and patterns in
// pattern mode), and keeps the GDI objects it made so that objects of one colour share them.
#pragma once

#include "core/Types.h"

#include <memory>
#include <optional>

class CBrush;
class CCubeCell;
class CDC;
class CGdiObject;
class CPen;
class FHighlight;
class FHighlightMap;
class VObject;
class VRep;
class VViewport;

// The colour a cell is drawn in on both paths, and so in what the scene writes: the attached
// highlight map's colour of the cell when there is one, else the cell's own (field 13; 0
// when it has none).
COLORREF VCellColour(FHighlightMap* pHighlightMap, const CCubeCell& cell);

class VPenSelector {
public:
    // 0 ordinary drawing; 2 a line shape or a facet in line-shape mode (outline in colour).
    enum IMAGE_MODE { IMAGE_NORMAL = 0, IMAGE_LINE_SHAPE = 2 };

    explicit VPenSelector(VViewport& viewport);
    ~VPenSelector();
    VPenSelector(const VPenSelector&) = delete;
    VPenSelector& operator=(const VPenSelector&) = delete;

    // Replaces the highlight map by one made from the highlight; null removes it.
    void Attach(const FHighlight* pHighlight);
    // The object's colour: the selected-object colour preference for a GDI-selected object
    // when it is set, else the attached highlight's colour of the cell, else the cell's colour
    // (field 13); 0 without a cell.
    COLORREF GetColor(const VObject* pObject) const;
    // Selects pen and brush for the object into the DC and remembers what they displaced.
    void SelectPen(CDC* pDC, const VObject* pObject, int width, IMAGE_MODE mode);
    void SelectPen(CDC* pDC, const VRep* pRep, int width, IMAGE_MODE mode);
    // Puts back the pen and brush the last selection displaced.
    void ReleasePen(CDC* pDC);
    // The pattern code of an object for the scene-graph path: hatch style numbers 0 to 5,
    // -2 solid, -3 and -4 the two bitmap patterns, -1 none.
    int GetPatternStyle(const VObject* pObject) const;
    // Between the two the selected-object colour preference is read once: a drawing reads it
    // for every selected object.
    void StartFrame();
    void EndFrame();

private:
    void SelectBrush(CDC* pDC, const VObject& object, COLORREF colour);
    // Selects the stock black pen or brush so that the cached one can be replaced.
    void FreePen(CDC* pDC, const CPen* pPen);
    void FreeBrush(CDC* pDC);

    VViewport& m_viewport;
    std::unique_ptr<CPen> m_defaultPen;
    std::unique_ptr<CPen> m_selectionPen;
    COLORREF m_selectionColour = 0;
    std::unique_ptr<CPen> m_workingPen;
    COLORREF m_workingColour = 0;
    std::unique_ptr<CBrush> m_brush;
    COLORREF m_brushColour = 0;
    int m_brushCode = -1;
    CPen* m_pPreviousPen = nullptr;
    bool m_bInFrame = false;
    mutable std::optional<int> m_frameSelectedColour;
    CBrush* m_pPreviousBrush = nullptr;
    std::unique_ptr<FHighlightMap> m_pHighlightMap;
};

// The fill pattern code of a cell (field 401 of a product; always 5 for a section; 1 when
// missing or null).
int VPatternCode(const VObject& object);
