/*
 * Holds a box-shaped object's values, its place in a tree of parents and the parts it is drawn
 * from. A read tries the object's own values first and then, except for the fields that place and
 * size it, the cell, whose answers are kept while a read frame is open. Matrices and boxes are
 * worked out from these values on each call, while GetReps rebuilds the stack-limit line and the
 * cap faces only when their geometry has changed. Changing a value, the parent or the cell
 * invalidates what readers have kept.
 */
#include "PObject.h"

#include "PRep.h"
#include "PValueSource.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(PObject, CObject)

namespace {

const int kShelf = 2;
const int kProduct = 4;  // the object kind of a placed product
// A product's facings deep, across and high, and its caps likewise.
const WORD kFacingsDeep = 402, kFacingsWide = 403, kFacingsHigh = 404;
const WORD kCapsDeep = 406, kCapsWide = 407, kCapsHigh = 408;

// The faces of the unit box, each counter-clockwise seen from outside.
std::unique_ptr<PRep> Face(const PObject* pObject, PSide side, std::initializer_list<MVector3D> vertices)
{
    // A product's faces are its facings walls.
    const int type = pObject->GetKind() == kProduct ? PFacet::typeFacingsWall : PFacet::typeNone;
    auto facet = std::make_unique<PFacet>(pObject, side, type);
    for (const MVector3D& vertex : vertices)
        facet->AddVertex(vertex);
    return facet;
}

}  // namespace

BOOL PObject::IsModelField(WORD appField)
{
    // Covers fields 14 to 22 and 25. GetDouble does not ask the cell for these, so one that the
    // object does not keep reads as 0.
    return (appField >= posX && appField <= rotZ) || appField == fixtureType;
}

PObject::PObject(int kind)
    : m_dwFlags(flagDisplayable | flagSelectable), m_nKind(kind), m_pParent(nullptr), m_pCell(nullptr),
      m_pOriginalCell(nullptr)
{
    using V = MVector3D;
    // The front lies at z 0 and the back at z 1. Face reads the kind, which is already set here,
    // and GetReps keeps this order, by which PFacet::HasUniqueEdge decides which of two faces has
    // a shared edge.
    m_faces.push_back(Face(this, PSIDE_FRONT, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0)}));
    m_faces.push_back(Face(this, PSIDE_BACK, {V(1, 0, 1), V(0, 0, 1), V(0, 1, 1), V(1, 1, 1)}));
    m_faces.push_back(Face(this, PSIDE_LEFT, {V(0, 0, 1), V(0, 0, 0), V(0, 1, 0), V(0, 1, 1)}));
    m_faces.push_back(Face(this, PSIDE_RIGHT, {V(1, 0, 0), V(1, 0, 1), V(1, 1, 1), V(1, 1, 0)}));
    m_faces.push_back(Face(this, PSIDE_BOTTOM, {V(0, 0, 1), V(1, 0, 1), V(1, 0, 0), V(0, 0, 0)}));
    m_faces.push_back(Face(this, PSIDE_TOP, {V(0, 1, 0), V(1, 1, 0), V(1, 1, 1), V(0, 1, 1)}));
}

PObject::~PObject()
{
    // Takes this object out of its parent's child list, which would otherwise keep a pointer to a
    // destroyed object.
    SetParent(nullptr);
    for (PObject* child : m_children)
        child->m_pParent = nullptr;
}

BOOL PObject::HasValue(WORD appField) const
{
    return OwnValue(appField) != nullptr;
}

// The pointer leads into m_values, so it holds only until a value is added, removed or copied in.
const double* PObject::OwnValue(WORD appField) const
{
    auto found = std::lower_bound(m_values.begin(), m_values.end(), appField,
                                  [](const auto& entry, WORD field) { return entry.first < field; });
    return found != m_values.end() && found->first == appField ? &found->second : nullptr;
}

double PObject::GetDouble(WORD appField) const
{
    if (const double* own = OwnValue(appField))
        return *own;
    if (IsModelField(appField) || !m_pCell)
        return 0.0;
    return CellValue(appField);
}

// Needs a cell, which GetDouble has checked. Within one generation a field is asked once and then
// found in the short list; a value the cell does not have is kept as 0 in the same way.
double PObject::CellValue(WORD appField) const
{
    const bool keep = PReadFrame::IsOpen();
    if (keep) {
        // Values of an older generation are dropped here, at the first read after the change, so
        // that Invalidate need not know the objects.
        if (m_frameGeneration != PReadFrame::Generation()) {
            m_frameValues.clear();
            m_frameGeneration = PReadFrame::Generation();
        }
        for (const auto& [field, value] : m_frameValues)
            if (field == appField)
                return value;
    }
    double value = 0.0;
    if (!m_pCell->GetPhysicalValue(appField, value))
        value = 0.0;
    // Reading may have written (and so invalidated) on the way.
    if (keep && m_frameGeneration == PReadFrame::Generation())
        m_frameValues.emplace_back(appField, value);
    return value;
}

float PObject::GetFloat(WORD appField) const
{
    return static_cast<float>(GetDouble(appField));
}

int PObject::GetInt(WORD appField) const
{
    // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3. A
    // plain cast would make 2 of a stored 2.9999.
    double value = GetDouble(appField);
    return static_cast<int>(value < 0 ? value - 0.5 : value + 0.5);
}

void PObject::SetValue(WORD appField, double value)
{
    // Finds the field's entry or the place where it belongs; inserting there keeps the list
    // sorted, as the binary search in OwnValue needs.
    auto found = std::lower_bound(m_values.begin(), m_values.end(), appField,
                                  [](const auto& entry, WORD field) { return entry.first < field; });
    if (found != m_values.end() && found->first == appField)
        found->second = value;
    else
        m_values.insert(found, {appField, value});
    PReadFrame::Invalidate();
}

void PObject::RemoveValue(WORD appField)
{
    std::erase_if(m_values, [appField](const auto& entry) { return entry.first == appField; });
    PReadFrame::Invalidate();
}

void PObject::CopyValues(const PObject& other)
{
    m_values = other.m_values;
    PReadFrame::Invalidate();
}

void PObject::GetWorldPosition(double& x, double& y, double& z) const
{
    x = y = z = 0.0;
    for (const PObject* object = this; object; object = object->m_pParent) {
        x += object->GetDouble(posX);
        y += object->GetDouble(posY);
        z += object->GetDouble(posZ);
    }
}

MMatrix PObject::GetChildMatrix() const
{
    // With row vectors the leftmost factor acts first, so a point is turned, moved and then
    // carried up through each ancestor.
    MMatrix matrix;
    matrix.Rotate(GetDouble(rotX), GetDouble(rotY), GetDouble(rotZ));
    matrix.Translate(GetDouble(posX), GetDouble(posY), GetDouble(posZ));
    if (m_pParent)
        matrix *= m_pParent->GetChildMatrix();
    return matrix;
}

MMatrix PObject::GetGlobalMatrix() const
{
    MMatrix matrix;
    // The size enters here and not in GetChildMatrix; otherwise a parent's size would stretch its
    // children, whose positions are in metres.
    matrix.Scale(GetWidth(), GetHeight(), GetDepth());
    return matrix * GetChildMatrix();
}

MBoundingBox PObject::GetBoundingBox() const
{
    const MMatrix global = GetGlobalMatrix();
    MBoundingBox box;
    for (int corner = 0; corner < 8; ++corner)
        box.Stretch(MVector3D(corner & 1, (corner >> 1) & 1, (corner >> 2) & 1) * global);
    return box;
}

MVector3D PObject::GetRotatedMove(const MVector3D& move) const
{
    MMatrix turn;
    turn.Rotate(GetDouble(rotX), GetDouble(rotY), GetDouble(rotZ));
    MVector3D direction(move.x, move.y, move.z, 0.0);
    return direction * turn;
}

void PObject::RefreshStackLimit() const
{
    const double limit = GetDouble(stackHeightLimit);
    const double objectHeight = GetHeight();
    // A limit of up to a millionth of a metre counts as none, and the height must be positive
    // because it is divided by below.
    if (GetInt(fixtureType) != kShelf || limit <= 1e-6 || objectHeight <= 0.0) {
        m_stackLimit.reset();
        return;
    }
    // The line runs across the front at the limit above the shelf's top.
    const double y = 1.0 + limit / objectHeight;
    // In the unit box 1 is the shelf's top: a limit of 0.5 on a height of 0.25 gives y 3, which
    // GetGlobalMatrix scales to 0.75. An unchanged y keeps the present segment, and pointers to it
    // stay good.
    if (m_stackLimit && m_stackLimit->GetVertex(0).y == y)
        return;
    m_stackLimit = std::make_unique<PSegment>(this, PSIDE_FRONT, MVector3D(0, y, 0), MVector3D(1, y, 0), 1);
}

void PObject::RefreshCaps() const
{
    const int deep = m_nKind == kProduct ? GetInt(kCapsDeep) : 0;
    const int across = m_nKind == kProduct ? GetInt(kCapsWide) : 0;
    const int high = m_nKind == kProduct ? GetInt(kCapsHigh) : 0;
    const double width = GetWidth(), height = GetHeight(), depthOfBlock = GetDepth();
    // One count above 0 is enough for caps; the other counts are then taken as at least 1. The
    // three sizes are divisors below and must be positive.
    if ((deep <= 0 && across <= 0 && high <= 0) || width <= 0 || height <= 0 || depthOfBlock <= 0) {
        m_caps.clear();
        return;
    }
    // The sizes are those of the block of facings; a cap unit lies on its side, the unit's
    // height across and its width up.
    const double unitWidth = width / std::max(1, GetInt(kFacingsWide));
    const double unitHeight = height / std::max(1, GetInt(kFacingsHigh));
    const double unitDepth = depthOfBlock / std::max(1, GetInt(kFacingsDeep));
    // The corner is in fractions of the block, so GetGlobalMatrix scales caps and faces alike. A
    // block 0.3 wide and 0.4 high with 3 facings across and 2 high has units of 0.1 by 0.2; one
    // cap then reaches x 0.2 / 0.3, about 0.67, and y 1 + 0.1 / 0.4 = 1.25.
    const MVector3D corner(std::max(1, across) * unitHeight / width, 1 + std::max(1, high) * unitWidth / height,
                           std::max(1, deep) * unitDepth / depthOfBlock);
    // The far corner alone fixes all six faces, so while it is the same the present ones are kept.
    if (!m_caps.empty() && corner.x == m_capCorner.x && corner.y == m_capCorner.y && corner.z == m_capCorner.z)
        return;
    m_capCorner = corner;
    m_caps.clear();
    using V = MVector3D;
    const double x0 = 0, x1 = corner.x, y0 = 1, y1 = corner.y, z0 = 0, z1 = corner.z;
    auto face = [&](PSide side, std::initializer_list<MVector3D> vertices) {
        auto facet = std::make_unique<PFacet>(this, side, PFacet::typeCap);
        for (const MVector3D& vertex : vertices)
            facet->AddVertex(vertex);
        m_caps.push_back(std::move(facet));
    };
    face(PSIDE_FRONT, {V(x0, y0, z0), V(x1, y0, z0), V(x1, y1, z0), V(x0, y1, z0)});
    face(PSIDE_BACK, {V(x1, y0, z1), V(x0, y0, z1), V(x0, y1, z1), V(x1, y1, z1)});
    face(PSIDE_LEFT, {V(x0, y0, z1), V(x0, y0, z0), V(x0, y1, z0), V(x0, y1, z1)});
    face(PSIDE_RIGHT, {V(x1, y0, z0), V(x1, y0, z1), V(x1, y1, z1), V(x1, y1, z0)});
    face(PSIDE_BOTTOM, {V(x0, y0, z1), V(x1, y0, z1), V(x1, y0, z0), V(x0, y0, z0)});
    face(PSIDE_TOP, {V(x0, y1, z0), V(x1, y1, z0), V(x1, y1, z1), V(x0, y1, z1)});
}

// The list belongs to the object and is refilled on each call. A pointer to the stack-limit line
// or a cap face holds only until a refresh replaces or drops that part.
const std::vector<PRep*>& PObject::GetReps() const
{
    RefreshStackLimit();
    RefreshCaps();
    m_reps.clear();
    for (const auto& face : m_faces)
        m_reps.push_back(face.get());
    if (m_stackLimit)
        m_reps.push_back(m_stackLimit.get());
    for (const auto& cap : m_caps)
        m_reps.push_back(cap.get());
    // Added parts come last, so a facet among them gives way to the faces and caps on an edge they
    // share.
    for (const auto& rep : m_added)
        m_reps.push_back(rep.get());
    return m_reps;
}

void PObject::AddRep(PRep* pRep)
{
    m_added.emplace_back(pRep);
}

const std::vector<PRep*>& PObject::GetSideReps() const
{
    return m_sideReps;
}

void PObject::AddSideRep(PRep* pRep)
{
    // One list owns the parts; the other holds plain pointers, so that GetSideReps can return it
    // as it is.
    m_ownedSideReps.emplace_back(pRep);
    m_sideReps.push_back(pRep);
}

// Null takes the object out of the tree. The ring check comes before any change, so a refused move
// leaves the old parent in place; a ring would keep the walks up the parents from ending.
void PObject::SetParent(PObject* pParent)
{
    if (pParent == m_pParent)
        return;
    // An object placed inside itself would make a ring of parents.
    for (const PObject* ancestor = pParent; ancestor; ancestor = ancestor->m_pParent)
        if (ancestor == this)
            return;
    if (m_pParent) {
        auto& siblings = m_pParent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_pParent = pParent;
    if (m_pParent)
        m_pParent->m_children.push_back(this);
    PReadFrame::Invalidate();
}

void PObject::SetCell(PValueSource* pCell)
{
    m_pCell = pCell;
    m_frameValues.clear();
    PReadFrame::Invalidate();
}

PObject* PObject::GetChild(int index) const
{
    return index >= 0 && index < GetNumChildren() ? m_children[index] : nullptr;
}
