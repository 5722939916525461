// CVElevationGrid: a height field in the x-z plane with the chart extensions: explicit column
// and row positions, missing heights, colour levels drawn as contour bands or contour lines,
// walls down to a base height, a flat mode, and a source grid whose data it shares. It is
// compiled into a display list, picked per cell, and named per cell in image maps.
//
// Vertex (c, r) has index r * xDimension + c; a cell's corners are always taken in the order
// (x0, z0), (x0, z1), (x1, z1), (x1, z0).
#pragma once

#include "core/Detail.h"
#include "core/IndexedSet.h"
#include "core/List.h"

class CVColorInterpolator;
class CVGridAxis;
class CVIndexedLineSet;

class CVElevationGrid : public CVGeometry {
    CV_DECLARE_DYNAMIC(CVElevationGrid)
public:
    CVElevationGrid();
    // Deletes the display list, the crossing arrays and the colour levels' reference.
    ~CVElevationGrid() override;
    CVElevationGrid(const CVElevationGrid&) = delete;
    CVElevationGrid& operator=(const CVElevationGrid&) = delete;

    static void AddToTypeNameSpace() {}

    // The primitive open at the end of a cell, carried along a row.
    enum WindingTypes {
        eStripOpen = 0,      // quad strip, quads, or a triangle strip split along 1-3
        eReversedOpen = 1,   // triangle strip split along 0-2, front face reversed
        eMustEnd = 2,        // ended before the next primitive begins
        eNothingOpen = 3,
    };

    // A non-null argument replaces the levels; the crossing arrays are rebuilt whenever levels
    // are set. Null keeps the levels. Does not mark the geometry modified.
    void SetColorLevels(CVColorInterpolator* levels);
    int IsSetColorLevels() const { return m_pColorLevels ? 1 : 0; }
    CVColorInterpolator* GetColorLevels() const { return m_pColorLevels; }
    // The colour of the first level strictly above h, or of the last level; unchanged without
    // levels.
    void GetColor(float h, RGBColorStruct& color) const;

    static float GetMissingValue();
    static int IsMissingValue(float value);

    // The explicit height range, kept on the direct source grid when one is set.
    void SetHeightMinMax(float min, float max);
    int GetHeightMinMax(float& min, float& max) const;
    void UnsetHeightMinMax();

    // Heights and coordinate lists of the last grid of the source chain; a list is null when
    // empty.
    const CVMFFloat& GetHeightArray() const;
    void GetXZCoordLists(const CList<double, double>*& x, const CList<double, double>*& z) const;

    // Corner indices of a cell; untouched in flat mode. Cell numbers decode row by row.
    void GetHeightIndex(int c, int r, int idx[4]) const;
    void GetHeightIndex(int cell, int idx[4]) const;
    // Corner positions from the spacing (the coordinate lists are not consulted).
    void GetCoord(int c, int r, CVVector v[4], int idx[4]) const;
    void GetCoord(int cell, CVVector v[4]) const;
    // Colour and normal indices of a cell's corners; -1 without the node.
    void GetColorIndex(int cell, int idx[4]) const;
    void GetNormalIndex(int cell, int idx[4]) const;

    void SetImageMapIndexOffset(int offset) { m_imageMapIndexOffset = offset; }
    int GetImageMapIndexOffset() const { return m_imageMapIndexOffset; }
    // While set, the grid names its cells and walls with image-map colours of this bit depth.
    void SetImageMapColorInfo(int info);
    void UnsetImageMapColorInfo();

    // One new line set per level, or null where the level crosses nothing; `out` holds one
    // entry per level. Nothing is written without levels.
    void CreateContourLineNodes(CVIndexedLineSet** out);

    // Vertex normals of a vertical cell edge (bottom, top) averaged from the face normals.
    static void ComputeVertexNormals(Point3fStruct out[2], int vertexIndex, int stride, int row, int column,
                                     const CVMFVec3f& faceNormals);

    void Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance) override;
    void ComputeBoundingBox(CVState* state, CVGLRenderArea* renderArea, CVBox3f* box) override;
    int IsValid(CString&) override { return 1; }
    CVDetail* GetPickDetail(unsigned int name) override;

    CVSFNode<CVColor> color;
    CVSFNode<CVNormal> normal;
    CVSFNode<CVTextureCoordinate> texCoord;
    CVMFFloat height;
    CVSFBool ccw;
    CVSFBool colorPerVertex;
    CVSFFloat creaseAngle;
    CVSFBool normalPerVertex;
    CVSFBool solid;
    CVSFInt32 xDimension;
    CVSFFloat xSpacing;
    CVSFInt32 zDimension;
    CVSFFloat zSpacing;
    CVSFBool columnMajorCellNumbers;
    CVSFBool checkMissingValues;
    CList<double, double> xCoordList;
    CList<double, double> zCoordList;
    CVSFNode<CVElevationGrid> sourceGrid;
    CVSFBool flat;
    CVSFFloat flatHeight;
    CVSFBool walls;
    CVSFNode<CVColor> wallColor;
    // Colour of the wall bottoms when wallColor holds one colour per position; black at first.
    RGBColorStruct wallBaseColor{0, 0, 0};
    CVSFFloat baseHeight;
    CVSFInt32 edgeMode;
    CVSFBool noNormals;
    CVSFBool keepMissingCells;
    CVSFBool splitByColor;
    CVSFBool subdivide;
    CVSFInt32 subdivisionDepthLimit;
    CVSFFloat subdivisionTolerance;
    CVSFBool contourBands;

    // The crossing finder of one level over four corners at (xa, za), (xb, za), (xb, zb),
    // (xa, zb): 0, 1 or 2 segments into points 0-1 and 2-3 with their texture coordinates
    // and, when normals[0] is set, normals.
    static int findintersections(float xa, float xb, float za, float zb, float level, const float corners[4],
                                 int caseIndex, Point2fStruct points[4], float sa, float sb, float ta, float tb,
                                 TexCoord2fStruct texCoords[4], const Point3fStruct* const normals[4],
                                 Point3fStruct outNormals[4]);

private:
    using PolyDef = void (CVElevationGrid::*)(int lowerCase, int lowerLevel, int upperLevel, float lowY, float highY,
                                              float* cornerHeights, float x0, float x1, float z0, float z1, float s0,
                                              float s1, float t1, float t0, const Point3fStruct* const cornerNormals[4],
                                              int withNormals);

    // The grid whose heights and coordinate lists are drawn: the end of the source chain, or
    // the first grid met twice.
    const CVElevationGrid* GetLastSource() const;
    // Column and row positions of the source chain's lists, or of this grid's spacing.
    CVGridAxis XAxis() const;
    CVGridAxis ZAxis() const;
    int EffectiveCheckMissing() const;
    CVElevationGrid* RangeOwner();
    const CVElevationGrid* RangeOwner() const;
    // Whether every array this grid reads holds enough entries.
    bool HasAllHeights() const;

    void RenderPickPath(int imageMapNames);
    void RenderSurface(CVAppearance* appearance);
    void RenderWalls(float alpha, int sendNormals, int checkMissing);

    void CreateInterSectionArrays();
    void DeleteInterSectionArrays();
    void DoContourPolygons(float x0, float x1, float z0, float z1, const Point3fStruct* cornerNormals[5], float alpha,
                           float cornerHeights[5], float s, float t, TexCoord2fStruct& step, WindingTypes& state);
    // One band piece: the vertex list of (upper case, lower case).
    void EmitBand(int upperCase, int lowerCase, int lowerLevel, int upperLevel, float lowY, float highY,
                  const float* cornerHeights, float x0, float x1, float z0, float z1, float s0, float s1, float t1,
                  float t0, const Point3fStruct* const cornerNormals[4], int withNormals);
#define CV_ELEVATION_CASE(n) \
    void Case##n##PolyDef(int lowerCase, int lowerLevel, int upperLevel, float lowY, float highY, float* cornerHeights, \
                          float x0, float x1, float z0, float z1, float s0, float s1, float t1, float t0, \
                          const Point3fStruct* const cornerNormals[4], int withNormals);
    CV_ELEVATION_CASE(0) CV_ELEVATION_CASE(1) CV_ELEVATION_CASE(2) CV_ELEVATION_CASE(3)
    CV_ELEVATION_CASE(4) CV_ELEVATION_CASE(5) CV_ELEVATION_CASE(6) CV_ELEVATION_CASE(7)
    CV_ELEVATION_CASE(8) CV_ELEVATION_CASE(9) CV_ELEVATION_CASE(10) CV_ELEVATION_CASE(11)
    CV_ELEVATION_CASE(12) CV_ELEVATION_CASE(13) CV_ELEVATION_CASE(14) CV_ELEVATION_CASE(15)
#undef CV_ELEVATION_CASE

    int DoDivide(float heights[4], const int* missing, int depth) const;
    void DoSplit(float x0, float x1, float z0, float z1, const Point3fStruct* const normals[4],
                 const RGBColorStruct* const colors[4], float alpha, float heights[4], float s, float t,
                 TexCoord2fStruct& step, const int* missing, int depth, int subdivide, int splitByColor,
                 int stripAllowed, WindingTypes& state);
    void DoQuad(float x0, float x1, float z0, float z1, const Point3fStruct* const normals[4],
                const RGBColorStruct* const colors[4], float alpha, float heights[4], float s, float t,
                TexCoord2fStruct& step, const int* missing, int depth, int subdivide, int splitByColor,
                int stripAllowed, WindingTypes& state);
    void ComputeFaceNormals(CVMFVec3f& normals, int checkMissing) const;

    CVColorInterpolator* m_pColorLevels = nullptr;
    CArray<float, float> m_heightRange;
    int* m_segmentCounts = nullptr;
    int* m_caseIndices = nullptr;
    Point2fStruct* m_crossingPoints = nullptr;
    Point3fStruct* m_crossingNormals = nullptr;
    TexCoord2fStruct* m_crossingTexCoords = nullptr;
    int m_imageMapIndexOffset = 0;
    int m_imageMapColorInfoSet = 0;
    int m_imageMapColorInfo = 0;

    static PolyDef m_CasePolyDefArray[16];
};

// A picked cell: its number and the grid (not referenced).
class CVElevationGridDetail : public CVIndexDetail {
    CV_DECLARE_DYNAMIC(CVElevationGridDetail)
public:
    CVElevationGridDetail(int cell, CVElevationGrid* grid) : CVIndexDetail(cell), m_pGrid(grid) {}
    CVElevationGrid* GetGeometry() const { return m_pGrid; }
    void ComputeDetails() override {}

private:
    CVElevationGrid* m_pGrid;
};
