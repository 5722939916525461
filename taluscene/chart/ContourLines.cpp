// Whole-grid services of the elevation grid: contour line sets per level, and face and vertex
// normals for the surface pass.
#include "ElevationGrid.h"

#include "GridAxis.h"

#include "core/IndexedLineSet.h"
#include "core/Interpolators.h"
#include "core/Vector.h"

#include <vector>

// Collects the points of each level over the whole grid first, then wraps them in one line set per
// level. The caller receives new objects through out, which needs room for one pointer per colour
// in keyValue, even where key is shorter.
void CVElevationGrid::CreateContourLineNodes(CVIndexedLineSet** out)
{
    if (!m_pColorLevels)
        return;
    const int n = m_pColorLevels->keyValue.GetNum();
    const int levels = std::min(n, m_pColorLevels->key.GetNum());
    const CVMFFloat& keys = m_pColorLevels->key;
    const int checkMissing = EffectiveCheckMissing();
    std::vector<CVCoordinate*> nodes(static_cast<size_t>(n), nullptr);
    const int columns = xDimension.GetValue();
    const int rows = zDimension.GetValue();
    if (HasAllHeights()) {
        const CVMFFloat& heights = GetHeightArray();
        const CVGridAxis xs = XAxis();
        const CVGridAxis zs = ZAxis();
        const bool isFlat = flat.GetValue() != 0;
        const Point3fStruct* const noNormals[4] = {nullptr, nullptr, nullptr, nullptr};
        int k = 0;
        // k is the vertex index of (c, r). The outer ++k steps over the last column, which starts
        // no cell: with 4 columns, row 0 has cells 0, 1 and 2, and row 1 starts at k = 4.
        for (int r = 0; r + 1 < rows; ++r, ++k) {
            for (int c = 0; c + 1 < columns; ++c, ++k) {
                // Starts at row r + 1 because findintersections takes its corners as (xa, za),
                // (xb, za), (xb, zb), (xa, zb) and is given za = zs[r + 1] below. Changing one
                // order without the other would mix up the corners.
                const float corners[4] = {heights[k + columns], heights[k + columns + 1], heights[k + 1], heights[k]};
                if (checkMissing && (IsMissingValue(corners[0]) || IsMissingValue(corners[1]) ||
                                     IsMissingValue(corners[2]) || IsMissingValue(corners[3])))
                    continue;
                for (int i = 0; i < levels; ++i) {
                    int caseIndex = 0;
                    for (int q = 0; q < 4; ++q) {
                        // A corner exactly on the level counts as above it. Level 10 with corners
                        // 12, 10, 8, 9 sets bits 0 and 1, so caseIndex is 3.
                        if (keys[i] <= corners[q])
                            caseIndex |= 1 << q;
                    }
                    Point2fStruct points[4];
                    TexCoord2fStruct texCoords[4];
                    Point3fStruct normals[4];
                    const int segments = findintersections(xs[c], xs[c + 1], zs[r + 1], zs[r], keys[i], corners, caseIndex,
                                                           points, 0, 0, 0, 0, texCoords, noNormals, normals);
                    if (segments == 0)
                        continue;
                    // A flat grid still takes its crossings from the heights; only the y of the
                    // drawn line changes.
                    const float y = isFlat ? flatHeight.GetValue() : keys[i];
                    CVCoordinate*& node = nodes[static_cast<size_t>(i)];
                    // Created at the first crossing, so a node that is still null after the loops
                    // marks a level without lines.
                    if (!node)
                        node = new CVCoordinate;
                    for (int p = 0; p < 2 * segments; ++p)
                        node->point.Add(points[p].x, y, points[p].y);
                }
            }
        }
    }
    for (int i = 0; i < n; ++i) {
        CVCoordinate* node = nodes[static_cast<size_t>(i)];
        if (!node) {
            out[i] = nullptr;
            continue;
        }
        auto* lines = new CVIndexedLineSet;
        lines->coord.SetValue(node);
        lines->colorPerVertex.SetValue(0);
        const int segments = node->point.GetNum() / 2;
        // Segments share no points, so two segments are indexed 0, 1, -1, 2, 3, -1, where -1 ends
        // a line.
        lines->coordIndex.SetSize(3 * segments);
        for (int j = 0; j < segments; ++j) {
            lines->coordIndex.SetAt(3 * j, 2 * j);
            lines->coordIndex.SetAt(3 * j + 1, 2 * j + 1);
            lines->coordIndex.SetAt(3 * j + 2, -1);
        }
        out[i] = lines;
    }
}

// Fills one entry per vertex, not per cell: entry r * columns + c is the normal of cell (c, r),
// and the last column and row, which start no cell, repeat their neighbours. With too few heights
// the array is sized but no normal is computed.
void CVElevationGrid::ComputeFaceNormals(CVMFVec3f& normals, int checkMissing) const
{
    const CVMFFloat& heights = GetHeightArray();
    normals.SetSize(heights.GetNum());
    const int columns = xDimension.GetValue();
    const int rows = zDimension.GetValue();
    if (!HasAllHeights())
        return;
    const CVGridAxis xs = XAxis();
    const CVGridAxis zs = ZAxis();
    int out = 0;
    int k = 0;
    for (int r = 0; r + 1 < rows; ++r, ++k) {
        float left[2] = {heights[k], heights[k + columns]};  // P0.y, P1.y
        for (int c = 0; c + 1 < columns; ++c, ++k) {
            float y[4] = {left[0], left[1], heights[k + columns + 1], heights[k + 1]};
            if (checkMissing) {
                int present = 0;
                float sum = 0;
                for (float v : y) {
                    if (!IsMissingValue(v)) {
                        ++present;
                        sum += v;
                    }
                }
                // Missing corners take the mean of the present ones, so 2, 4, missing, 6 becomes
                // 2, 4, 4, 6. With all four missing the mean is set to 0, which avoids dividing by
                // zero.
                if (present < 4) {
                    const float mean = present ? sum / static_cast<float>(present) : 0.0f;
                    for (float& v : y) {
                        if (IsMissingValue(v))
                            v = mean;
                    }
                }
            }
            const CVVector p0(xs[c], y[0], zs[r]);
            const CVVector p1(xs[c], y[1], zs[r + 1]);
            const CVVector p3(xs[c + 1], y[3], zs[r]);
            // P2 is not used here; its height counts only in the mean above and in the left edge
            // of the next cell.
            CVVector face = (p3 - p1) * (p0 - p1);
            face.Normalize();
            normals.SetAt(out++, Point3fStruct{face.x, face.y, face.z});
            // Taken after the filling, so the next cell in the row treats a filled height as
            // present.
            left[0] = y[3];
            left[1] = y[2];
        }
        if (columns >= 2) {
            const Point3fStruct last = normals[out - 1];
            normals.SetAt(out++, last);
        }
    }
    // With 3 columns and 3 rows, entries 0 to 5 exist by now and 3 to 5 are copied to 6 to 8. A
    // single column has produced no entries, and the second test then prevents a negative index.
    if (rows >= 2 && out >= columns) {
        for (int c = 0; c < columns; ++c) {
            const Point3fStruct copy = normals[out - columns];
            normals.SetAt(out++, copy);
        }
    }
}

// Expects faceNormals laid out as ComputeFaceNormals leaves them, with stride as the column count.
// The row must not be the last one, because the top vertex lies in row + 1.
void CVElevationGrid::ComputeVertexNormals(Point3fStruct out[2], int vertexIndex, int stride, int row, int column,
                                           const CVMFVec3f& faceNormals)
{
    auto face = [&](int c, int r) { return CVVector(faceNormals[r * stride + c]); };
    auto vertex = [&](int c, int r) {
        if (c == 0 && r == 0)
            return face(0, 0);
        CVVector sum(0, 0, 0);
        if (r == 0) {
            sum = face(c - 1, 0) + face(c, 0);
        } else if (c == 0) {
            sum = face(0, r - 1) + face(0, r);
        } else {
            // The repeated border entries make this work on the far edges without a special case.
            // With stride 3, vertex (2, 1) sums entries 1, 2, 4 and 5, where 2 repeats 1 and 5
            // repeats 4.
            sum = face(c - 1, r - 1) + face(c, r - 1) + face(c - 1, r) + face(c, r);
        }
        sum.Normalize();
        return sum;
    };
    (void)vertexIndex;
    const CVVector bottom = vertex(column, row);
    const CVVector top = vertex(column, row + 1);
    out[0] = Point3fStruct{bottom.x, bottom.y, bottom.z};
    out[1] = Point3fStruct{top.x, top.y, top.z};
}
