/*
 * Registers the detail classes and fills index details with runs of consecutive coordinate
 * numbers, taken from a polygon's range in its set or from a single point number.
 */
#include "Detail.h"

#include "IndexedFaceSet.h"
#include "IndexedLineSet.h"

CV_IMPLEMENT_DYNAMIC(CVDetail, CVBase)
CV_IMPLEMENT_DYNAMIC(CVTextDetail, CVDetail)
CV_IMPLEMENT_DYNAMIC(CVIndexDetail, CVDetail)
CV_IMPLEMENT_DYNAMIC(CVIndexedFaceSetDetail, CVIndexDetail)
CV_IMPLEMENT_DYNAMIC(CVIndexedLineSetDetail, CVIndexDetail)
CV_IMPLEMENT_DYNAMIC(CVPointSetDetail, CVIndexDetail)

void CVIndexDetail::SetPoints(int first, int count)
{
    // Dropping the old array first lets ComputeDetails run repeatedly; an empty range leaves a
    // null pointer and count 0.
    delete[] m_pPoints;
    m_pPoints = nullptr;
    m_nPoints = count > 0 ? count : 0;
    if (m_nPoints == 0)
        return;
    m_pPoints = new CVPointInfo[static_cast<size_t>(m_nPoints)];
    for (int i = 0; i < m_nPoints; ++i)
        m_pPoints[i].SetCoordinateIndex(first + i);
}

void CVIndexDetail::SetPolygonPoints(const CVIndexedSet* geometry)
{
    // Without a geometry both stay 0, which clears the points.
    int start = 0, count = 0;
    if (geometry)
        geometry->GetCoordinateIndex(m_nIndex, start, count);
    SetPoints(start, count);
}

void CVIndexedFaceSetDetail::ComputeDetails() { SetPolygonPoints(m_pGeometry); }

void CVIndexedLineSetDetail::ComputeDetails() { SetPolygonPoints(m_pGeometry); }

void CVPointSetDetail::ComputeDetails() { SetPoints(GetIndex(), 1); }
