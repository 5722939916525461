// Pick details: what part, face, polyline, point or text line of a geometry a pick hit. A
// geometry's GetPickDetail makes one for the selection name its part loaded; the caller owns
// it and asks ComputeDetails each time before reading it.
#pragma once

#include "Base.h"

class CVIndexedFaceSet;
class CVIndexedSet;
class CVIndexedLineSet;
class CVPointSet;
class CVText;

// One picked point: the coordinate number it stands for.
class CVPointInfo {
public:
    CVPointInfo() = default;
    CVPointInfo(const CVPointInfo&) = default;
    CVPointInfo& operator=(const CVPointInfo&) = default;
    virtual ~CVPointInfo() = default;

    void SetCoordinateIndex(int index) { m_nCoordinateIndex = index; }
    int GetCoordinateIndex() const { return m_nCoordinateIndex; }

private:
    int m_nCoordinateIndex = -1;
};

class CVDetail : public CVBase {
    CV_DECLARE_DYNAMIC(CVDetail)
public:
    // Fills in what the detail reports; nothing in the base.
    virtual void ComputeDetails() {}
};

class CVTextDetail : public CVDetail {
    CV_DECLARE_DYNAMIC(CVTextDetail)
public:
    explicit CVTextDetail(CVText* geometry, int lineNumber = 0) : m_nLineNumber(lineNumber), m_pGeometry(geometry) {}
    CVText* GetGeometry() const { return m_pGeometry; }
    int GetLineNumber() const { return m_nLineNumber; }
    void SetLineNumber(int line) { m_nLineNumber = line; }

private:
    int m_nLineNumber;
    CVText* m_pGeometry;
};

// A face, polyline or point number and, after ComputeDetails, its points.
class CVIndexDetail : public CVDetail {
    CV_DECLARE_DYNAMIC(CVIndexDetail)
public:
    explicit CVIndexDetail(int index) : m_nIndex(index) {}
    ~CVIndexDetail() override { delete[] m_pPoints; }
    CVIndexDetail(const CVIndexDetail&) = delete;
    CVIndexDetail& operator=(const CVIndexDetail&) = delete;

    int GetIndex() const { return m_nIndex; }
    int GetNumPoints() const { return m_nPoints; }
    // The i-th point; null outside 0..GetNumPoints()-1.
    const CVPointInfo* GetPoint(int i) const { return i >= 0 && i < m_nPoints ? &m_pPoints[i] : nullptr; }

protected:
    // Replaces the points by `count` points with consecutive coordinate numbers from `first`.
    void SetPoints(int first, int count);
    // The points of polygon GetIndex() of the set: its coordIndex positions.
    void SetPolygonPoints(const CVIndexedSet* geometry);

private:
    int m_nIndex;
    int m_nPoints = 0;
    CVPointInfo* m_pPoints = nullptr;  // owned
};

class CVIndexedFaceSetDetail : public CVIndexDetail {
    CV_DECLARE_DYNAMIC(CVIndexedFaceSetDetail)
public:
    CVIndexedFaceSetDetail(CVIndexedFaceSet* geometry, int index) : CVIndexDetail(index), m_pGeometry(geometry) {}
    // The coordIndex positions of the face.
    void ComputeDetails() override;
    CVIndexedFaceSet* GetGeometry() const { return m_pGeometry; }

private:
    CVIndexedFaceSet* m_pGeometry;
};

class CVIndexedLineSetDetail : public CVIndexDetail {
    CV_DECLARE_DYNAMIC(CVIndexedLineSetDetail)
public:
    CVIndexedLineSetDetail(CVIndexedLineSet* geometry, int index) : CVIndexDetail(index), m_pGeometry(geometry) {}
    // The coordIndex positions of the polyline.
    void ComputeDetails() override;
    CVIndexedLineSet* GetGeometry() const { return m_pGeometry; }

private:
    CVIndexedLineSet* m_pGeometry;
};

class CVPointSetDetail : public CVIndexDetail {
    CV_DECLARE_DYNAMIC(CVPointSetDetail)
public:
    CVPointSetDetail(CVPointSet* geometry, int index) : CVIndexDetail(index), m_pGeometry(geometry) {}
    // One point: the point number itself.
    void ComputeDetails() override;
    CVPointSet* GetGeometry() const { return m_pGeometry; }

private:
    CVPointSet* m_pGeometry;
};
