// The scene nodes of a facet: a fixture, shelf or product with its facings, worked out from the
// cell and its physical object (position up the parent chain, facings, caps, nesting, gaps,
// colour, picture, pattern, label, layer) and handed to the scene's builders.
#include "ImageHolder.h"
#include "LineShape.h"
#include "SceneLineShapes.h"
#include "SceneTextures.h"
#include "TaluSceneGraph.h"
#include "VDrawer.h"
#include "VObject.h"
#include "VPenSelector.h"
#include "VRep.h"
#include "VViewport.h"

#include "AppOptions.h"
#include "CubeCell.h"
#include "Label.h"
#include "Preference.h"

#include "PCapConverter.h"
#include "PFixtureChild.h"
#include "PNesting.h"
#include "PObject.h"

#include "core/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace sceneproducts {

constexpr double kMillimetresPerInch = 25.4022;
const WORD kLayer = 79;
const WORD kActiveLayer = 80;
const WORD kLabelPosition = 99;
const WORD kLabelSwitch = 173;
const WORD kDisplayStyle = 174;
const WORD kNestAmount = 414;
const WORD kSortKey = 16;
const WORD kParentKind = 25;

const CCubeCell* ParentCell(const CCubeCell* cell)
{
    return cell ? dynamic_cast<const CCubeCell*>(cell->GetParent()) : nullptr;
}

int Degrees(const PObject& object, WORD attribute)
{
    int angle = object.GetInt(attribute) % 360;
    return angle < 0 ? angle + 360 : angle;
}

float ClampedPlateHeight(float height)
{
    if (height <= 0.0381f)
        return 0.0508f;
    return height > 0.0762f ? 0.0762f : height;
}

int Count(const PObject& object, WORD attribute)
{
    return std::max(1, object.GetInt(attribute));
}

// Stipple numbers of the pattern codes (-2 and -1 change the colour instead).
int StippleOf(int code)
{
    switch (code) {
    case 0: return 7;
    case 1: return 8;
    case 2: return 6;
    case 3: return 5;
    case 4: return 9;
    case 5: return 10;
    case -4: return 12;
    case -3: return 11;
    default: return 0;
    }
}

// The numeric text of a cell field (the nesting amount), 0 without one.
double NumberText(const CCubeCell& cell, WORD field)
{
    const CString text = GetTextValue(&cell, field);
    return text.IsEmpty() ? cell.GetFloatValue(field) : std::atof(text);
}

}  // namespace sceneproducts

void VDrawer::CreateTaluObject(const VFacet& facet)
{
    using namespace sceneproducts;
    TaluSceneGraph* scene = m_pViewport->GetTaluSceneGraph();
    VObject* object = facet.GetVObject();
    if (!scene || !object)
        return;
    const MPolygon3D* polygon = facet.Polygon();
    if (object->GetOutlines() || !polygon || polygon->GetNumVertices() != 4) {
        CreateTaluPolygonEx(facet);
        return;
    }
    const CCubeCell* cell = object->Cell();
    const PObject* physical = cell ? cell->GetPObject() : nullptr;
    const CCubeCell* root = m_pViewport->Root() ? m_pViewport->Root()->Cell() : nullptr;
    if (!cell || !physical)
        return;
    const int level = cell->GetHierarchyLevel();
    const int rootLevel = root ? root->GetHierarchyLevel() : 0;
    const int kind = physical->GetInt(PObject::fixtureType);
    const int facingType = facet.PhysFacet() ? facet.PhysFacet()->GetType() : 0;
    const bool ownSide = root == cell && kind == 3 && facet.GetSide() == PSIDE_FRONT;
    if (!(rootLevel < level) && !ownSide)
        return;
    const int projection = scene->GetProjection();

    // The web layout outline: the first facet of a cell only.
    m_nPoints = 4;
    for (int i = 0; i < 4; ++i)
        m_polygon.SetAt(i, m_pViewport->Converter().Convert(polygon->GetVertex(i)));
    ReportImageMap(object, 4);
    // Each face of a block reaches here; the block is built for the first.
    if (!scene->MarkBuilt(object, facingType))
        return;

    unsigned long colour = SceneColour(*cell);
    float w = physical->GetFloat(PObject::width), h = physical->GetFloat(PObject::height),
          d = physical->GetFloat(PObject::depth);
    float rx = static_cast<float>(Degrees(*physical, PObject::rotX));
    float ry = static_cast<float>(Degrees(*physical, PObject::rotY));
    float rz = static_cast<float>(Degrees(*physical, PObject::rotZ));
    float x = physical->GetFloat(PObject::posX), y = physical->GetFloat(PObject::posY),
          z = -physical->GetFloat(PObject::posZ);

    const CCubeCell* parentCell = ParentCell(cell);
    int n = (parentCell ? parentCell->GetHierarchyLevel() : 0) - rootLevel;
    const PObject* step = physical;
    while (n > 0 && step->GetParent()) {
        step = step->GetParent();
        --n;
        const int stepKind = step->GetInt(PObject::fixtureType);
        if (stepKind == 1) {
            x += step->GetFloat(PObject::posX);
            y += step->GetFloat(PObject::posY);
            z -= step->GetFloat(PObject::posZ);
            continue;
        }
        if (stepKind >= 2 && stepKind <= 9) {
            x -= step->GetFloat(PObject::width) / 2;
            if (stepKind == 6) {
                y -= 0.75f * ClampedPlateHeight(step->GetFloat(PObject::height));
                z -= 0.05145f;
            } else {
                y -= step->GetFloat(PObject::height) / 2;
                z += step->GetFloat(PObject::depth) / 2;
            }
            break;
        }
    }
    if (n <= 0 && ownSide) {
        x = static_cast<float>(object->GetBoundingBox().GetMin().x);
        y = static_cast<float>(object->GetBoundingBox().GetMin().y);
        z = static_cast<float>(-polygon->GetVertex(0).z);
        rx = ry = rz = 0;
    }

    float nestX = 0, nestY = 0, nestZ = 0;
    int reverse = 0;
    const int nesting = physical->GetInt(413);
    if (nesting != 0 && facingType != 2) {
        double amount = NumberText(*cell, kNestAmount);
        if (CAppOptions::Metric())
            amount /= kMillimetresPerInch;
        const float increment = static_cast<float>(amount / 40);
        const int direction = PNesting::GetTransformedNestingDirection(nesting, rz, ry, rx);
        if (direction == 1 || direction == 2)
            nestX = increment;
        else if (direction == 3 || direction == 4)
            nestY = increment;
        else if (direction == 5 || direction == 6)
            nestZ = increment;
        reverse = direction == 1 || direction == 4 || direction == 6;
    }

    int nx = 1, ny = 1, nz = 1;
    if (level == HL_PRODUCT && (facingType == 1 || facingType == 2)) {
        nx = Count(*physical, 403);
        ny = Count(*physical, 404);
        nz = Count(*physical, 402);
        // A position's sizes are those of its whole block of facings (nested facings show
        // only their nested part after the first); the scene lays the block out facing by facing.
        const auto unit = [](float block, int count, float nest) {
            return nest != 0 ? block - static_cast<float>(count - 1) * nest : block / static_cast<float>(count);
        };
        w = unit(w, nx, nestX);
        h = unit(h, ny, nestY);
        d = unit(d, nz, nestZ);
        if (facingType == 2) {
            PCapConverter caps;
            caps.SetTranslation(rz, ry, rx);
            caps.SetFacings(nx, ny, nz);
            caps.SetUnitSize(w, h, d);
            float dx, dy, dd, cw, ch, cd;
            caps.GetCapMetrics(rz, ry, rx, dx, dy, dd, cw, ch, cd);
            x += dx;
            y += dy;
            z -= dd;
            nx = Count(*physical, 407);
            ny = Count(*physical, 408);
            nz = Count(*physical, 406);
        }
    }

    const PObject* parentObject = parentCell ? parentCell->GetPObject() : nullptr;
    float gap = 0;
    if (parentObject && parentObject->GetInt(PObject::fixtureType) == 2 && nx > 1 &&
        PFixtureChild::GetUseXCoordGaps(*parentObject) && parentObject->GetInt(312) == 1 &&
        parentObject->GetFloat(309) > 0) {
        gap = parentObject->GetFloat(309);
        // Gapped facings: the block holds the gaps between them too.
        if (nestX == 0 && level == HL_PRODUCT && facingType == 1)
            w = (physical->GetFloat(PObject::width) - static_cast<float>(nx - 1) * gap) / static_cast<float>(nx);
    }
    int labelRotation = 0;
    if (parentObject && rootLevel < parentCell->GetHierarchyLevel()) {
        labelRotation = parentObject->GetInt(PObject::rotY);
        const CCubeCell* grandparent = ParentCell(parentCell);
        const PObject* grandObject = grandparent ? grandparent->GetPObject() : nullptr;
        if (grandObject && rootLevel < grandparent->GetHierarchyLevel())
            labelRotation += grandObject->GetInt(PObject::rotY);
        labelRotation %= 360;
        if (labelRotation < 0)
            labelRotation += 360;
    }

    if (kind == 6) {
        const float clamped = ClampedPlateHeight(h);
        y += 0.0381f - clamped / 4;
        h = 2 * (clamped - 0.0381f);
        d = 0.007f;
        z += 0.05145f;
        if (parentCell && (colour & 0xFFFFFF) == 0xC0C0C0 && SceneColour(*parentCell) == colour)
            colour = 0xD0D0D0;
    }

    CString imagePath;
    CVImageTexture* texture = nullptr;
    if (object->GetAttribute(VSA_IMAGE)) {
        const CString name = GetImageFileName(cell, GetFieldId(SIDE_FRONT, 3));
        imagePath = GetTexturePath(name, GetImagePathList(facet));
        if (!imagePath.IsEmpty()) {
            texture = new CVImageTexture;
            texture->url.Add(imagePath);
            texture->SetFallBackColor(RGBColorStruct{(colour & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f,
                                                     ((colour >> 16) & 0xFF) / 255.0f});
            if (CPreference::GetSetting("SHOW_TRANSPARENCY", 0) == 1) {
                CLEARCOLORS c;
                CImageHolder::Instance()->GetClearColors(c);
                texture->SetClearColors(c.redLow, c.redHigh, c.redShow, c.greenLow, c.greenHigh, c.greenShow,
                                        c.blueLow, c.blueHigh, c.blueShow);
            }
        }
    }
    // Held while the builders take their own references.
    if (texture)
        texture->Ref();

    int stipple = 0;
    if (object->GetAttribute(VSA_PATTERN)) {
        const int code = VPatternCode(*object);
        stipple = StippleOf(code);
        if (code == -2)
            colour = 0x000000;
        else if (code == -1)
            colour = 0xFFFFFF;
    }

    CString text;
    const FLabel* label = nullptr;
    FLabel placed;
    int whiteText = 0;
    if (m_pViewport->GetShowLabels() && !facet.GetAttribute(VRA_SUPPRESSED) && facingType != 2 &&
        object->GetAttribute(VSA_LABEL) && cell->GetIntValue(kLabelSwitch) != 1 &&
        (label = GetLabelDefinition(static_cast<HL_TYPE>(level))) != nullptr) {
        const int parentKind = parentCell ? parentCell->GetIntValue(kParentKind) : 0;
        if (parentCell && (parentKind == 4 || parentKind == 6)) {
            std::multimap<float, CString> byKey;
            POSITION pos = nullptr;
            for (CRelative* child = parentCell->GetFirstChild(pos); child; child = parentCell->GetNextChild(pos))
                if (const auto* childCell = dynamic_cast<const CCubeCell*>(child))
                    byKey.emplace(childCell->GetFloatValue(kSortKey),
                                  GetLabel(childCell->GetHierarchyLevel(), childCell));
            for (const auto& entry : byKey)
                text += entry.second + "\n";
        } else {
            text = GetLabel(static_cast<HL_TYPE>(level), cell);
        }
        if (!stipple)
            whiteText = TaluSceneGraph::IsDarkColor(colour);
        if (const int position = cell->GetIntValue(kLabelPosition)) {
            placed = TaluSceneGraph::LabelAtPosition(*label, position);
            label = &placed;
        }
    }

    const float transparency = object->GetAttribute(VSA_TRANSLUCENT) && kind != 0 ? 0.5f : 0.0f;
    const int shown = cell->GetIntValue(kDisplayStyle);
    const int displayStyle = shown == 2 || ownSide ? 1 : shown == 1 ? 0 : 3;

    float pegX = 0, pegY = 0;
    if (kind == 3 && CAppOptions::ViewPegHolesOn() && physical->GetFloat(40) > 1e-12f && physical->GetFloat(41) > 1e-12f) {
        pegX = physical->GetFloat(40);
        pegY = physical->GetFloat(41);
    }
    const PObject* notchFixture = nullptr;
    if (level == HL_FIXTURE && CAppOptions::ViewNotchesOn() && (kind == 3 || kind == 5 || kind == 7 || kind == 9))
        notchFixture = physical;

    if (CAppOptions::LayeringOn() && root) {
        const int layer = cell->GetIntValue(kLayer);
        if (layer != 0 && layer != root->GetIntValue(kActiveLayer)) {
            const float shift = 0.3f * layer;
            switch (projection) {
            case TALU_PROJECTION_TOP: y -= shift; break;
            case TALU_PROJECTION_LEFT: x += shift; break;
            case TALU_PROJECTION_RIGHT: x -= shift; break;
            case TALU_PROJECTION_FRONT: z -= shift; break;
            default: break;
            }
        }
    }

    CVGroup* parentGroup = nullptr;
    if ((level == HL_SUBFIXTURE || level == HL_PRODUCT) && parentObject)
        parentGroup = scene->LookupParentNode(parentObject);
    const bool registers = (level == HL_FIXTURE || level == HL_SUBFIXTURE) && !ownSide;

    if (object->GetAttribute(VSA_LINE_SHAPE)) {
        const CString shapeName = GetTextValue(cell, GetFieldId(SIDE_FRONT, 2));
        if (!shapeName.IsEmpty()) {
            CVGroup* grouping = scene->CreateProductGrouping(parentGroup);
            if (CLineShapeHolder::Instance()->CreateTaluLineShape(
                    object, GetImagePathList(facet), shapeName, static_cast<TaluProjection>(projection),
                    Point3fStruct{x, y, z}, w, h, d, static_cast<float>(nx), static_cast<float>(ny),
                    static_cast<float>(nz), gap, nestX, nestY, nestZ, 0, rx, ry, rz, colour, grouping, object)) {
                if (registers)
                    scene->AddParentNode(physical, grouping);
                CreateTaluCenterLabel(text, label, labelRotation, whiteText, level, grouping);
                if (texture)
                    texture->Unref();
                return;
            }
        }
    }

    const auto quarter = [](float a) { return std::fmod(a, 90.0f) == 0; };
    if (imagePath.IsEmpty() && quarter(rx) && quarter(ry) && quarter(rz) && (rx != 0 || ry != 0 || rz != 0)) {
        float dx = 0, dy = 0, dz = 0;
        if (GetRightAngleLayout(w, h, d, rx, ry, rz, dx, dy, dz)) {
            x += dx;
            y += dy;
            z += dz;
            rx = ry = rz = 0;
        }
    }

    CVGroup* grouping = scene->CreateProductGrouping(parentGroup);
    auto facetAt = [&](float px, float py, float pz, float uw, float uh, float ud, float cx, float cy, float cz,
                       float sx, float sy, float sz, float tx, float ty, float tz) {
        return scene->CreateFacet(Point3fStruct{px, py, pz}, uw, uh, ud, cx, cy, cz, sx, sy, sz, reverse, tx, ty, tz,
                                  rx, ry, rz, stipple, displayStyle, colour, transparency, imagePath, texture,
                                  imagePath.IsEmpty(), whiteText, pegX, pegY, notchFixture, grouping, object);
    };
    const bool rotated = rx != 0 || ry != 0 || rz != 0;
    const bool nested = nestX != 0 || nestY != 0 || nestZ != 0;
    if (level != HL_PRODUCT || (!rotated && !(nested && !imagePath.IsEmpty()))) {
        if (gap > 0 && nestX == 0) {
            for (int i = 0; i < nx; ++i)
                facetAt(x + i * (gap + w), y, z, w, h, d, 1, static_cast<float>(ny), static_cast<float>(nz), 0, nestY,
                        nestZ, 0, 0, 0);
        } else {
            CVGroup* node = facetAt(x, y, z, w, h, d, static_cast<float>(nx), static_cast<float>(ny),
                                    static_cast<float>(nz), nestX, nestY, nestZ, 0, 0, 0);
            if (registers)
                scene->AddParentNode(physical, node);
        }
    } else {
        // Every facing on its own: turned units step by the extents of their turned edges.
        float stepX = w, stepY = h, stepZ = d;
        if (rotated)
            GetTurnedSteps(w, h, d, rx, ry, rz, stepX, stepY, stepZ);
        stepX += gap;
        // The full unit is the first of an axis (the last with the reverse flag); the others
        // show only their nested part and advance by the nesting increment.
        auto isFull = [reverse](int index, int count, float nest) {
            return nest == 0 || (reverse ? index == count - 1 : index == 0);
        };
        auto portion = [](float part, float full) { return part == full || full == 0 ? 0.0f : part / full; };
        float pz = z;
        for (int k = 0; k < nz; ++k) {
            const bool fullZ = isFull(k, nz, nestZ);
            const float ud = fullZ ? d : nestZ;
            float py = y;
            for (int j = 0; j < ny; ++j) {
                const bool fullY = isFull(j, ny, nestY);
                const float uh = fullY ? h : nestY;
                float px = x;
                for (int i = 0; i < nx; ++i) {
                    const bool fullX = isFull(i, nx, nestX);
                    const float uw = fullX ? w : nestX;
                    facetAt(px, py, pz, uw, uh, ud, 1, 1, 1, 0, 0, 0, portion(uw, w), portion(uh, h), portion(ud, d));
                    px += fullX ? stepX : nestX;
                }
                py += fullY ? stepY : nestY;
            }
            pz -= fullZ ? stepZ : nestZ;
        }
    }
    if (!text.IsEmpty() && (projection != TALU_PROJECTION_PERSPECTIVE || imagePath.IsEmpty()))
        CreateTaluCenterLabel(text, label, labelRotation, whiteText, level, grouping);
    if (texture)
        texture->Unref();
}
