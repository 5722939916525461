// The surface pass of the elevation grid: the whole surface and its walls compiled into the
// node's display list, row by row, each cell in the cheapest primitive its neighbours allow.
#include "ElevationGrid.h"

#include "GridAxis.h"

#include "core/Appearance.h"
#include "core/CacheManager.h"
#include "core/Interpolators.h"
#include "core/Material.h"

#include <GL/gl.h>

#include <cmath>

// Rebuilds the node's display list and draws it in the same go. Choices that hold for the whole
// grid, such as where colours and normals come from and whether strips may be used, are settled
// first. The loops then hand each cell to DoQuad, with `state` carrying from cell to cell whether
// a glBegin is still open.
void CVElevationGrid::RenderSurface(CVAppearance* appearance)
{
    const unsigned int list = GetId();
    if (IsModified())
        CVGetCacheManagerPtr()->DeleteCachedDisplayLists(list, 1);
    if (!m_caseIndices && contourBands.GetValue() && m_pColorLevels)
        CreateInterSectionArrays();
    glNewList(list, GL_COMPILE_AND_EXECUTE);
    glFrontFace(ccw.GetValue() ? GL_CCW : GL_CW);
    const int isSolid = solid.GetValue();
    if (!isSolid)
        glDisable(GL_CULL_FACE);

    const int columns = xDimension.GetValue();
    const int rows = zDimension.GetValue();
    const int vertices = columns * rows;
    const int cells = (columns - 1) * (rows - 1);
    const CVMaterial* material = appearance ? appearance->material.GetValue() : nullptr;
    const float alpha = material ? 1.0f - material->transparency.GetValue() : 1.0f;
    const int sendNormals = !(noNormals.GetValue() || flat.GetValue());
    const int checkMissing = EffectiveCheckMissing();
    // A node too short for the grid is drawn as if it were not set.
    const CVColor* colorNode = color.GetValue();
    const int colorEntries = colorNode ? colorNode->color.GetNum() : 0;
    // A 4 by 3 grid has 12 vertices and 6 cells, so a colour node with 8 entries serves per cell
    // but is ignored per vertex.
    const bool colorsPerCell = colorNode && !colorPerVertex.GetValue() && colorEntries >= cells;
    const bool colorsPerVertex = colorNode && colorPerVertex.GetValue() == 1 && colorEntries >= vertices;
    const CVNormal* normalNode = normal.GetValue();
    const int normalEntries = normalNode ? normalNode->vector.GetNum() : 0;
    const bool nodeNormalsPerVertex = normalNode && normalPerVertex.GetValue() == 1 && normalEntries >= vertices;
    const bool nodeNormalsPerCell = normalNode && !normalPerVertex.GetValue() && normalEntries >= cells;
    if (!nodeNormalsPerVertex && !nodeNormalsPerCell)
        normalNode = nullptr;
    // A nonzero crease angle forces one normal per cell even when the node holds one per vertex;
    // each cell then takes the normal of its corner k.
    const bool normalsPerCell = creaseAngle.GetValue() != 0 || nodeNormalsPerCell;
    // A quad strip shares two vertices between neighbouring cells, so nothing may change per cell.
    // OpenGL also ignores edge flags in strips, which rules them out for edge modes 1 and 2.
    const int stripAllowed =
        !colorsPerCell && (!sendNormals || !normalsPerCell) && edgeMode.GetValue() != 1 && edgeMode.GetValue() != 2 &&
        !checkMissing;
    CVMFVec3f faceNormals;
    // The minimum of two rows and two columns also keeps the divisions by columns - 1 and rows - 1
    // below from dividing by zero.
    const bool haveAllHeights = HasAllHeights() && columns >= 2 && rows >= 2;
    if (sendNormals && !normalNode && haveAllHeights)
        ComputeFaceNormals(faceNormals, checkMissing);
    if (flat.GetValue())
        glNormal3f(0, 1, 0);

    if (haveAllHeights) {
        const CVMFFloat& heights = GetHeightArray();
        const CVGridAxis xs = XAxis();
        const CVGridAxis zs = ZAxis();
        std::vector<RGBColorStruct> vertexColors;
        if (colorsPerVertex) {
            // Sized once before any address is taken: the cells pass pointers into this array, and
            // growing it later would leave them dangling.
            vertexColors.resize(static_cast<size_t>(vertices));
            for (int i = 0; i < vertices; ++i) {
                const RGBAColorStruct& c = colorNode->color[i];
                vertexColors[static_cast<size_t>(i)] = RGBColorStruct{c.red, c.green, c.blue};
            }
        }
        const float xSpan = static_cast<float>(columns - 1) * xSpacing.GetValue();
        const float zSpan = static_cast<float>(rows - 1) * zSpacing.GetValue();
        float t = 1.0f;
        int k = 0;
        // k is the vertex index of the cell's first corner. The inner loop stops one short of the
        // row's last vertex and the extra ++k here steps over it: with 4 columns, row 0 uses 0 to
        // 2 and row 1 starts at 4.
        for (int r = 0; r + 1 < rows; ++r, ++k) {
            WindingTypes state = eNothingOpen;
            TexCoord2fStruct step{0, 0};
            step.t = zs.HasList() ? (zs[r + 1] - zs[r]) / zSpan : 1.0f / static_cast<float>(rows - 1);
            float s = 0.0f;
            Point3fStruct edge[2][2];  // left and right edge: bottom, top
            const bool averaged = sendNormals && !normalsPerCell && !normalNode;
            // Only column 0 is computed here; each cell below computes its right edge and the next
            // one inherits it as its left edge.
            if (averaged)
                ComputeVertexNormals(edge[0], k, columns, r, 0, faceNormals);
            for (int c = 0; c + 1 < columns; ++c, ++k) {
                step.s = xs.HasList() ? (xs[c + 1] - xs[c]) / xSpan : 1.0f / static_cast<float>(columns - 1);
                // Corners run around the cell: first row, next row, next row one column on, first
                // row one column on. Heights, colours and normals all follow this order.
                const int corner[4] = {k, k + columns, k + columns + 1, k + 1};
                if (colorsPerCell) {
                    const RGBAColorStruct& cc = colorNode->color[r * (columns - 1) + c];
                    glColor4f(cc.red, cc.green, cc.blue, alpha);
                }
                if (sendNormals && normalsPerCell) {
                    Point3fStruct n;
                    // The two sources have different row strides: the computed face normals use
                    // `columns` entries per row, the node's per-cell normals `columns - 1`.
                    if (!normalNode)
                        n = faceNormals[r * columns + c];
                    else if (nodeNormalsPerCell)
                        n = normalNode->vector[r * (columns - 1) + c];
                    else
                        n = normalNode->vector[k];
                    glNormal3f(n.x, n.y, n.z);
                }
                const RGBColorStruct* colors[4] = {nullptr, nullptr, nullptr, nullptr};
                if (colorsPerVertex) {
                    for (int i = 0; i < 4; ++i)
                        colors[i] = &vertexColors[static_cast<size_t>(corner[i])];
                }
                const Point3fStruct* normals[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
                if (sendNormals && !normalsPerCell) {
                    if (normalNode) {
                        for (int i = 0; i < 4; ++i)
                            normals[i] = &normalNode->vector[corner[i]];
                    } else {
                        // Must come before edge[1] is overwritten, or the shared edge would be
                        // lost.
                        if (c > 0) {
                            edge[0][0] = edge[1][0];
                            edge[0][1] = edge[1][1];
                        }
                        ComputeVertexNormals(edge[1], k + 1, columns, r, c + 1, faceNormals);
                        normals[0] = &edge[0][0];
                        normals[1] = &edge[0][1];
                        normals[2] = &edge[1][1];
                        normals[3] = &edge[1][0];
                    }
                }
                float y[5] = {heights[corner[0]], heights[corner[1]], heights[corner[2]], heights[corner[3]], 0};
                int missing[4] = {0, 0, 0, 0};
                bool anyMissing = false;
                if (checkMissing) {
                    for (int i = 0; i < 4; ++i) {
                        missing[i] = IsMissingValue(y[i]);
                        anyMissing = anyMissing || missing[i];
                    }
                }
                // The missing flags are passed only when at least one corner is missing, so a null
                // pointer tells DoQuad that the cell is whole.
                DoQuad(xs[c], xs[c + 1], zs[r], zs[r + 1], normals, colors, alpha, y, s, t, step,
                       anyMissing ? missing : nullptr, 0, subdivide.GetValue(), splitByColor.GetValue(), stripAllowed,
                       state);
                s += step.s;
            }
            // Strips never run on into the next row. Every state but eNothingOpen means that a
            // glBegin still waits for its glEnd.
            if (state != eNothingOpen)
                glEnd();
            // The texture's t falls as z rises: the first row starts at 1.
            t -= step.t;
        }
    }
    // Reversed triangle strips and the edge modes can leave the winding and the edge flag changed,
    // so both are put back before the walls are drawn.
    glFrontFace(ccw.GetValue() ? GL_CCW : GL_CW);
    glEdgeFlag(GL_TRUE);
    if (walls.GetValue() && haveAllHeights)
        RenderWalls(alpha, sendNormals, checkMissing);
    if (!isSolid)
        glEnable(GL_CULL_FACE);
    glEndList();
    SetModifiedFlag(0);
}

// Draws one cell and updates `state`. Contour bands and colour splitting hand the cell on;
// otherwise a whole cell without colour splitting becomes a quad, and the rest become triangles.
void CVElevationGrid::DoQuad(float x0, float x1, float z0, float z1, const Point3fStruct* const normals[4],
                             const RGBColorStruct* const colors[4], float alpha, float heights[4], float s, float t,
                             TexCoord2fStruct& step, const int* missing, int depth, int doSubdivide, int doSplitByColor,
                             int stripAllowed, WindingTypes& state)
{
    if (contourBands.GetValue()) {
        if (!missing) {
            const Point3fStruct* bandNormals[5] = {normals[0], normals[1], normals[2], normals[3], nullptr};
            float bandHeights[5] = {heights[0], heights[1], heights[2], heights[3], 0};
            DoContourPolygons(x0, x1, z0, z1, bandNormals, alpha, bandHeights, s, t, step, state);
            return;
        }
        const int count = missing[0] + missing[1] + missing[2] + missing[3];
        const RGBColorStruct* present[4];
        int n = 0;
        for (int i = 0; i < 4; ++i) {
            if (!missing[i])
                present[n++] = colors[i];
        }
        // With one corner missing the cell goes on only if the remaining corners have like
        // colours.
        bool alike = true;
        for (int i = 1; i < n; ++i)
            alike = alike && CVColorsAlike(present[0], present[i]);
        if (count > 1 || !alike)
            return;
    }
    const bool d13 = !CVColorsAlike(colors[1], colors[3]);
    const bool d02 = !CVColorsAlike(colors[0], colors[2]);
    if (doSplitByColor && m_pColorLevels && (d13 || d02) && doSubdivide && DoDivide(heights, missing, depth)) {
        DoSplit(x0, x1, z0, z1, normals, colors, alpha, heights, s, t, step, missing, depth, doSubdivide, doSplitByColor,
                stripAllowed, state);
        return;
    }
    const float X[4] = {x0, x0, x1, x1};
    const float Z[4] = {z0, z1, z1, z0};
    const float S[4] = {s, s, s + step.s, s + step.s};
    const float T[4] = {t, t - step.t, t - step.t, t};
    const bool isFlat = flat.GetValue() != 0;
    const int mode = edgeMode.GetValue();
    const RGBColorStruct* lastColor = nullptr;
    // glVertex3f comes last because it takes the current texture coordinate, normal, colour and
    // edge flag with it. An edgeFlag of -1 leaves the flag alone.
    auto send = [&](int corner, int edgeFlag, bool triangleEdge) {
        glTexCoord2f(S[corner], T[corner]);
        if (normals[corner])
            glNormal3f(normals[corner]->x, normals[corner]->y, normals[corner]->z);
        if (colors[corner] && colors[corner] != lastColor) {
            glColor4f(colors[corner]->red, colors[corner]->green, colors[corner]->blue, alpha);
            lastColor = colors[corner];
        }
        if (edgeFlag >= 0)
            glEdgeFlag(edgeFlag ? GL_TRUE : GL_FALSE);
        if (triangleEdge)
            glEdgeFlag(GL_FALSE);
        glVertex3f(X[corner], isFlat ? flatHeight.GetValue() : heights[corner], Z[corner]);
    };

    if (!doSplitByColor && !missing) {
        if (stripAllowed) {
            // Only the first cell of a strip sends its left edge; each later one adds corners 3
            // and 2 to the edge already sent.
            if (state == eNothingOpen) {
                glBegin(GL_QUAD_STRIP);
                send(0, -1, false);
                send(1, -1, false);
            }
            send(3, -1, false);
            send(2, -1, false);
        } else {
            if (state == eNothingOpen)
                glBegin(GL_QUADS);
            for (int i = 0; i < 4; ++i) {
                // An edge flag governs the edge that starts at its vertex. Corners 1 and 3 start
                // the edges along x, 0 and 2 those along z, so mode 1 shows the x edges and any
                // other nonzero mode the z edges.
                const int onX = (i % 2 == 1) ? 1 : 0;  // 2nd and 4th vertex
                send(i, mode ? (mode == 1 ? onX : !onX) : -1, false);
            }
        }
        // Also set for GL_QUADS, where it says no more than that a glBegin is open.
        state = eStripOpen;
        return;
    }

    bool whole = true;
    // u picks the diagonal: 0 cuts the cell from corner 1 to 3, 1 from corner 0 to 2. It is also
    // compared with `state`, so the numeric values of the enum matter.
    int u = 0;
    bool carryOn = false;
    int triangle[3] = {0, 0, 0};
    if (!missing) {
        // The cut joins the corners with like colours. If both pairs differ, it takes the pair
        // closer in height: heights 1, 5, 2, 3 give 2 against 1, so u is 1. If neither differs,
        // the cell follows the open strip.
        if (d13 && !d02)
            u = 1;
        else if (d13 && d02)
            u = std::fabs(heights[1] - heights[3]) > std::fabs(heights[0] - heights[2]) ? 1 : 0;
        else if (!d13 && !d02) {
            carryOn = true;
            u = state;
        }
    } else if (keepMissingCells.GetValue()) {
        // Cutting along 0-2 puts a missing corner 1 or 3 into just one of the two triangles.
        u = missing[1] || missing[3] ? 1 : 0;
    } else {
        const int count = missing[0] + missing[1] + missing[2] + missing[3];
        if (count != 1) {
            // With two or more corners gone there is no triangle to draw, and the open strip must
            // not bridge the gap to the next cell.
            if (state != eNothingOpen)
                state = eMustEnd;
            return;
        }
        int m = 0;
        while (!missing[m])
            ++m;
        // The three corners after the missing one, in cell order, which keeps the winding: corner
        // 1 missing gives 2, 3, 0.
        for (int i = 0; i < 3; ++i)
            triangle[i] = (m + 1 + i) % 4;
        whole = false;
    }
    const GLenum frontFace = ccw.GetValue() ? GL_CCW : GL_CW;
    const GLenum reversed = ccw.GetValue() ? GL_CW : GL_CCW;
    // A kept cell outside the split-by-colour strips is its own strip, ended at once, so it
    // never joins a run of quads or leaves the face reversed for them.
    const bool ownStrip = missing && !doSplitByColor && whole;
    const bool triangles = missing && !doSplitByColor && !whole;
    bool begin = true;
    if (state != eNothingOpen) {
        // A joining cell sends all four corners again. The first two repeat the previous right
        // edge, which adds only triangles without area and keeps the winding of the strip.
        if (!ownStrip && whole && state != eMustEnd && (carryOn || u == state))
            begin = false;
        else
            glEnd();
    }
    if (begin) {
        // The u = 1 order starts with corners 1 and 0, which turns the triangles the other way
        // round. The front face can change only between glEnd and glBegin.
        glFrontFace(whole && u == 1 ? reversed : frontFace);
        glBegin(triangles ? GL_TRIANGLES : GL_TRIANGLE_STRIP);
    }
    if (!whole) {
        send(triangle[0], -1, false);
        send(triangle[1], -1, false);
        // The edge from the third corner back to the first is the cell's diagonal, so it is
        // flagged as no boundary.
        send(triangle[2], -1, triangles);
        state = eMustEnd;
    } else if (u == 1) {
        const int order[4] = {1, 0, 2, 3};
        for (int corner : order)
            send(corner, -1, false);
        state = eReversedOpen;
    } else {
        const int order[4] = {0, 1, 3, 2};
        for (int corner : order)
            send(corner, -1, false);
        state = eStripOpen;
    }
    if (triangles) {
        state = eNothingOpen;
        glEnd();
        glEdgeFlag(GL_TRUE);
    } else if (ownStrip) {
        state = eNothingOpen;
        glEnd();
        glFrontFace(frontFace);
    }
}

// Walks once round the grid's border, one quad strip per side, from the base height up to the
// surface.
void CVElevationGrid::RenderWalls(float alpha, int sendNormals, int checkMissing)
{
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
    const float b = baseHeight.GetValue();
    const int columns = xDimension.GetValue();
    const int rows = zDimension.GetValue();
    const CVMFFloat& heights = GetHeightArray();
    const CVGridAxis xs = XAxis();
    const CVGridAxis zs = ZAxis();
    const CVColor* colors = wallColor.GetValue();
    const int count = colors ? colors->color.GetNum() : 0;
    // Each side counts both its corners, so a 4 by 3 grid has 14 positions. Any count that is
    // neither 1 nor large enough sets no colour here.
    const bool perPosition = count != 1 && count >= 2 * (columns + rows);
    if (count == 1)
        glColor4f(colors->color[0].red, colors->color[0].green, colors->color[0].blue, alpha);

    struct Side {
        int positions;
        int dc, dr;
        float nx, nz;
    };
    const Side sides[4] = {
        {columns, 1, 0, 0, -1},
        {rows, 0, 1, 1, 0},
        {columns, -1, 0, 0, 1},
        {rows, 0, -1, -1, 0},
    };
    int c = 0;
    int r = 0;
    int w = 0;
    for (const Side& side : sides) {
        glBegin(GL_QUAD_STRIP);
        if (sendNormals)
            glNormal3f(side.nx, 0, side.nz);
        // A side's first position does not move c or r: it repeats the corner where the last side
        // ended, now with its own normal. w counts skipped positions too, so colours stay with
        // their places.
        for (int p = 0; p < side.positions; ++p, ++w) {
            if (p > 0) {
                c += side.dc;
                r += side.dr;
            }
            const float top = heights[r * columns + c];
            // The strip then runs straight from the neighbour before to the neighbour after.
            if (checkMissing && IsMissingValue(top))
                continue;
            // The base vertex and the top vertex get different colours, which OpenGL blends up the
            // wall under smooth shading.
            if (perPosition)
                glColor4f(wallBaseColor.red, wallBaseColor.green, wallBaseColor.blue, alpha);
            glVertex3f(xs[c], b, zs[r]);
            if (perPosition) {
                const RGBAColorStruct& wc = colors->color[w];
                glColor4f(wc.red, wc.green, wc.blue, alpha);
            }
            glVertex3f(xs[c], top, zs[r]);
        }
        glEnd();
    }
}
