// CVMarkerSet: a geometry node drawing a set of data points as markers: OpenGL points, small
// 3-D marker shapes at every point, or 2-D stroke glyphs painted with GDI+ over the image after
// projecting the points to the window. Needles drop from the points to a baseline, a label can
// stand above each point, selected points take their own colour and size. Points are addressed
// by absolute index: the position in the set plus the base given at construction.
#pragma once

#include "core/Detail.h"
#include "core/GeometryNode.h"

#include "ComBase.h"
#include "core/Array.h"
#include "core/TypedArrays.h"
#include "gdi/GdiTypes.h"

// The chart data model a client hands to a marker set: per data row, the colours and the
// shape of its marker in the stroke pass. Only the two methods are called; the others hold
// their places in the table and are the client's.
struct ISGDataModel : IUnknown {
    virtual HRESULT ReservedSlot4() = 0;
    virtual HRESULT ReservedSlot5() = 0;
    virtual HRESULT ReservedSlot6() = 0;
    virtual HRESULT ReservedSlot7() = 0;
    virtual HRESULT ReservedSlot8() = 0;
    virtual HRESULT ReservedSlot9() = 0;
    virtual HRESULT ReservedSlot10() = 0;
    virtual HRESULT ReservedSlot11() = 0;
    virtual HRESULT ReservedSlot12() = 0;
    virtual HRESULT ReservedSlot13() = 0;
    virtual HRESULT ReservedSlot14() = 0;
    // COLORREFs of the row's marker; 0xFFFFFFFF in either means none.
    virtual HRESULT GetMarkerColors(int dataIndex, COLORREF* fill, COLORREF* outline) = 0;
    virtual HRESULT ReservedSlot16() = 0;
    virtual HRESULT ReservedSlot17() = 0;
    virtual HRESULT ReservedSlot18() = 0;
    virtual HRESULT ReservedSlot19() = 0;
    virtual HRESULT ReservedSlot20() = 0;
    // The row's shape: 0 square, 1 Greek cross, 2 circle, 3 diamond, 4 thick X, 5 triangle up,
    // 6 triangle down, 7 star; others a circle.
    virtual HRESULT GetMarkerShape(int dataIndex, int* shape) = 0;
};
extern const IID IID_ISGDataModel;

class CVMarkerSet : public CVGeometry {
    CV_DECLARE_DYNAMIC(CVMarkerSet)
public:
    // 2 GL points; 3..21 3-D markers (3..15 and 17 stroke glyphs with plot contrast
    // markers); 22..55 outline and 56..82 filled stroke glyphs; above 82 the stroke pass's
    // default glyph; other values below 3 only needles and labels.
    typedef int MarkerSymbol;

    CVMarkerSet(int count, int absoluteIndexBase, int hasLabels);
    ~CVMarkerSet() override;
    CVMarkerSet(const CVMarkerSet&) = delete;
    CVMarkerSet& operator=(const CVMarkerSet&) = delete;

    int GetMarkerSetSize() const { return static_cast<int>(m_flags.GetSize()); }
    int GetAbsoluteIndexBase() const { return m_nAbsoluteIndexBase; }

    // Stores the point at absolute index `index` and marks it defined, growing the set for an
    // index past its end; an index below the base is ignored.
    void SetPoint(int index, Point3fStruct& point);
    // Outside the set ignored; counts each selected point once.
    void SetSelected(int index, int selected);
    // Throws the invalid-argument exception outside the set.
    int GetSelected(int index);
    // Every absolute index of the set, defined or not.
    void GetAllIndexes(CArray<int, int>* indexes);
    void GetSelectedIndexes(CArray<int, int>* indexes);

    // Ignored outside the label array (always, without labels).
    void SetDataLabel(int index, CString text);
    void SetFontInfo(LOGFONTA font, RGBColorStruct color);

    // A symbol above 20 also makes the set force-sorted.
    void SetMarkerSymbol(MarkerSymbol symbol);
    MarkerSymbol GetMarkerSymbol() const { return m_markerSymbol; }
    // Non-zero sends the set through the stroke pass (bit 8: the filled glyph table) and makes
    // it force-sorted.
    void SetUsePlotContrastMarkers(int use);
    int GetUsePlotContrastMarkers() const { return m_usePlotContrastMarkers; }
    void SetMarkersVisible(int visible) { m_markersVisible = visible; }
    int GetMarkersVisible() const { return m_markersVisible; }
    void SetScalable(int scalable) { m_scalable = scalable; }
    int GetScalable() const { return m_scalable; }
    void SetOutlineMarkers(int outline) { m_outlineMarkers = outline; }
    int GetOutlineMarkers() const { return m_outlineMarkers; }
    void SetShowNeedles(int show) { m_showNeedles = show; }
    int GetShowNeedles() const { return m_showNeedles; }
    void SetNeedleBaseline(float baseline) { m_needleBaseline = baseline; }
    float GetNeedleBaseline() const { return m_needleBaseline; }
    void SetMarkerPointSize(float size) { m_markerPointSize = size; }
    float GetMarkerPointSize() const { return m_markerPointSize; }
    void SetMarkerObjectSize(float size) { m_markerObjectSize = size; }
    float GetMarkerObjectSize() const { return m_markerObjectSize; }
    void SetMarkerColor(RGBColorStruct color) { m_markerColor = color; }
    RGBColorStruct GetMarkerColor() const { return m_markerColor; }
    void SetOutlineColor(RGBColorStruct color) { m_outlineColor = color; }
    RGBColorStruct GetOutlineColor() const { return m_outlineColor; }
    void SetSelectedColor(RGBColorStruct color) { m_selectedColor = color; }
    RGBColorStruct GetSelectedColor() const { return m_selectedColor; }

    // Asks the object for ISGDataModel and holds that reference until it is replaced or the
    // set goes (none when the object does not answer); sizes the data indexes to the set.
    void SetSGDataModelPtr(IUnknown* model);
    // The data row of the point at `position` (no base); throws outside the data indexes.
    void SetSGDataIndex(int position, int dataIndex);

    void Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance) override;
    // Every defined point; marker extents are not added.
    void ComputeBoundingBox(CVState* state, CVGLRenderArea* renderArea, CVBox3f* box) override;
    // A CVMarkerSetDetail of the position loaded as the hit's name.
    CVDetail* GetPickDetail(unsigned int name) override;

private:
    enum PointFlag : unsigned int { eSelected = 1, eDefined = 2 };

    void ResizeMarkerSet(int count);
    void SetFlag(int position, unsigned int bits);
    unsigned int GetFlag(int position, unsigned int bits);
    void ClearFlag(int position, unsigned int bits);
    void ClearFlags(int position);
    bool IsDefined(int position) const { return (m_flags[position] & eDefined) != 0; }
    bool IsSelectedAt(int position) const { return (m_flags[position] & eSelected) != 0; }

    void RenderPoints(CVState* state, CVGLRenderArea* area, CVAppearance* appearance, float size);
    void Render3DMarkers(CVState* state, CVGLRenderArea* area, CVAppearance* appearance);
    void RenderStrokeMarkers(CVState* state, CVGLRenderArea* area, CVAppearance* appearance);
    void RenderStrokePicks();
    void RenderNeedle(Point3fStruct* point, unsigned long color);
    void RenderLabels(CVState* state, CVGLRenderArea* area);
    // Sets the label text state on the area's DC and selects the label font.
    void BeginLabels(CVGLRenderArea* area);
    void EndLabels(CVGLRenderArea* area);
    float CalculateScaledMarkerSize(CVGLRenderArea* area, const double modelView[16], float fallbackFactor);

    CArray<Point3fStruct, Point3fStruct&> m_points;
    CArray<unsigned int, unsigned int> m_flags;
    int m_selectedCount = 0;
    CArray<unsigned int, unsigned int> m_sgDataIndexes;
    int m_markersVisible = 1;
    int m_scalable = 1;
    int m_outlineMarkers = 0;
    int m_showNeedles = 0;
    float m_needleBaseline = 0;
    const int m_hasLabels;
    CStringArray m_labels;
    LOGFONTA m_labelFont{};
    HFONT m_fontHandle = nullptr;
    HGDIOBJ m_previousFont = nullptr;
    RGBColorStruct m_labelColor{0, 0, 0};
    MarkerSymbol m_markerSymbol = 3;
    float m_markerPointSize = 1.0f;
    float m_markerObjectSize = 0.01f;
    RGBColorStruct m_markerColor{0, 0, 0};
    RGBColorStruct m_outlineColor{0, 0, 0};
    RGBColorStruct m_selectedColor{0, 0, 0};
    int m_usePlotContrastMarkers = 0;
    const int m_nAbsoluteIndexBase;
    ISGDataModel* m_pSGDataModel = nullptr;  // counted
};

class CVMarkerSetDetail : public CVIndexDetail {
    CV_DECLARE_DYNAMIC(CVMarkerSetDetail)
public:
    CVMarkerSetDetail(int position, CVMarkerSet* set) : CVIndexDetail(position), m_pSet(set) {}
    // The absolute index: the set's base plus the position.
    int GetIndex() const { return m_pSet->GetAbsoluteIndexBase() + CVIndexDetail::GetIndex(); }
    CVMarkerSet* GetGeometry() const { return m_pSet; }
    void ComputeDetails() override {}

private:
    CVMarkerSet* m_pSet;  // not owned
};
