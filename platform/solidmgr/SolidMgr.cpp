/*
 * Stands between callers and PObject: an object is created bare, given a cell, and then filled
 * with the cell's physical values. Measuring and dumping work from those stored values, so a
 * change in the cell shows after a refresh or update, not before. For a dump, Part picks one
 * numbered piece of VRML text and builds it with the helpers for colour, centre and corners. Null
 * objects are dealt with in the public methods, so the helpers take references.
 */
#include "SolidMgr.h"

#include "PObject.h"
#include "PValueSource.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// A full refresh reads this list, while a single-field update asks PObject::IsModelField; a field
// known to one and not the other would be read on one path and ignored on the other.
const WORD kModelFields[] = {PObject::posX,  PObject::posY, PObject::posZ,  PObject::width,
                             PObject::height, PObject::depth, PObject::rotX, PObject::rotY,
                             PObject::rotZ,  PObject::fixtureType};

// The object must have a cell, which both callers check first. A value the cell lacks is removed
// rather than left, so an old number can't outlive its source.
void ReadField(PObject& object, WORD appField)
{
    double value = 0.0;
    if (object.GetCell()->GetPhysicalValue(appField, value))
        object.SetValue(appField, value);
    else
        object.RemoveValue(appField);
}

// Takes doubles alone, so formats need %f conversions even for whole numbers; arguments a format
// doesn't use are ignored. Text beyond 159 characters is cut off.
std::string Format(const char* format, double a, double b = 0, double c = 0)
{
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

struct Colour {
    double r, g, b;
};

Colour ColourOf(int kind)
{
    switch (kind) {
    case POBJ_BIN: return {0.6, 0.5, 0.3};
    case POBJ_PEGBOARD: return {0.3, 0.3, 0.3};
    case POBJ_PRODUCT: return {0.2, 0.4, 0.8};
    // Plain solids end here too, as does a kind without a colour of its own.
    default: return {0.7, 0.7, 0.7};
    }
}

// The eight corners of the object's box in root coordinates, as a VRML MFVec3f.
std::string Corners(const PObject& object)
{
    double x, y, z;
    object.GetWorldPosition(x, y, z);
    const double w = object.GetWidth(), h = object.GetHeight(), d = object.GetDepth();
    std::string corners = "[ ";
    for (int corner = 0; corner < 8; ++corner) {
        if (corner)
            corners += ", ";
        // Bits 0, 1 and 2 of the corner number choose the far side in x, y and z: corner 5 (binary
        // 101) is x + w, y, z + d.
        corners += Format("%.4f %.4f %.4f", x + (corner & 1 ? w : 0), y + (corner & 2 ? h : 0),
                          z + (corner & 4 ? d : 0));
    }
    return corners + " ]";
}

std::string Centre(const PObject& object)
{
    double x, y, z;
    object.GetWorldPosition(x, y, z);
    // The position is the box's low corner, so half of each size leads to the middle: x 1.5 and
    // width 1 give 2.
    return Format("%.4f %.4f %.4f", x + object.GetWidth() / 2, y + object.GetHeight() / 2,
                  z + object.GetDepth() / 2);
}

std::string Part(const PObject& object, int part)
{
    const Colour colour = ColourOf(object.GetKind());
    const std::string rgb = Format("%.2f %.2f %.2f", colour.r, colour.g, colour.b);
    switch (part) {
    case 0:
        return "Transform { translation " + Centre(object) + " children [ Shape { appearance Appearance { "
               "material Material { diffuseColor " + rgb + " } } geometry Box { size " +
               Format("%.4f %.4f %.4f", object.GetWidth(), object.GetHeight(), object.GetDepth()) + " } } ] }\n";
    case 1:
        return "Fixture { color " + rgb + " coordinates " + Corners(object) + " }\n";
    case 2:
        return "Transform { translation " + Centre(object) + " }\n";
    case 4:
        return Centre(object);
    case 5: {
        // Detail shows from ten times the object's largest size on.
        double size = std::max({object.GetWidth(), object.GetHeight(), object.GetDepth()});
        // The floor of 0.01 gives an object without sizes a range of 0.1 instead of 0.
        return Format("%.4f ", 10 * std::max(size, 0.01));
    }
    case 7: {
        double x, y, z;
        object.GetWorldPosition(x, y, z);
        return "OverheadLight { color 1 1 1 position " +
               Format("%.4f %.4f %.4f", x + object.GetWidth() / 2, y + object.GetHeight() + 1,
                      z + object.GetDepth() / 2) + " }\n";
    }
    case 8:
        return Format("# object of kind %.0f, %.4f m wide\n", object.GetKind(), object.GetWidth());
    default:
        return {};
    }
}

}  // namespace

PObject* SolidMgr::CreatePObject(POBJ_TYPE kind)
{
    if (kind < POBJ_SOLID || kind > POBJ_PRODUCT)
        return nullptr;
    return new PObject(kind);
}

void SolidMgr::DeletePObject(PObject* pObject)
{
    delete pObject;
}

void SolidMgr::SetCellPointer(PObject* pObject, PValueSource* pCell)
{
    if (pObject)
        pObject->SetCell(pCell);
}

void SolidMgr::SetOriginalCellPointer(PObject* pObject, const PValueSource* pCell)
{
    if (pObject)
        pObject->SetOriginalCell(pCell);
}

void SolidMgr::SetParent(PObject* pObject, PObject* pParent)
{
    if (pObject)
        pObject->SetParent(pParent);
}

void SolidMgr::RefreshPObject(PObject* pObject)
{
    if (!pObject || !pObject->GetCell())
        return;
    for (WORD field : kModelFields)
        ReadField(*pObject, field);
}

void SolidMgr::UpdatePObject(WORD appField, PObject* pObject)
{
    if (pObject && pObject->GetCell() && PObject::IsModelField(appField))
        ReadField(*pObject, appField);
}

void SolidMgr::CopyPObject(PObject* pCopy, const PObject* pSource, int how)
{
    if (!pCopy || !pSource || pCopy == pSource)
        return;
    pCopy->CopyValues(*pSource);
    if (how == 1)
        pCopy->SetParent(pSource->GetParent());
}

double SolidMgr::GetWidth(const PObject* pObject) const
{
    return pObject ? pObject->GetWidth() : 0.0;
}

double SolidMgr::GetHeight(const PObject* pObject) const
{
    return pObject ? pObject->GetHeight() : 0.0;
}

double SolidMgr::GetDepth(const PObject* pObject) const
{
    return pObject ? pObject->GetDepth() : 0.0;
}

void SolidMgr::DumpGeometry(const PObject* pObject, std::ofstream* pStream, int part) const
{
    // Negative numbers are refused before the remainder is taken, since -100 % 100 is 0 and would
    // write the box. 801 gives part 1; the hundreds have no other effect.
    if (!pObject || !pStream || part < 0)
        return;
    *pStream << Part(*pObject, part % 100);
}
