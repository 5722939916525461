#include "PObject.h"

#include <algorithm>

BOOL PObject::IsModelField(WORD appField)
{
    return (appField >= posX && appField <= rotZ) || appField == fixtureType;
}

PObject::PObject(int kind) : m_nKind(kind), m_pParent(nullptr), m_pCell(nullptr), m_pOriginalCell(nullptr)
{
}

PObject::~PObject()
{
    SetParent(nullptr);
    for (PObject* child : m_children)
        child->m_pParent = nullptr;
}

BOOL PObject::HasValue(WORD appField) const
{
    return m_values.count(appField) != 0;
}

double PObject::GetDouble(WORD appField) const
{
    auto value = m_values.find(appField);
    return value == m_values.end() ? 0.0 : value->second;
}

float PObject::GetFloat(WORD appField) const
{
    return static_cast<float>(GetDouble(appField));
}

int PObject::GetInt(WORD appField) const
{
    double value = GetDouble(appField);
    return static_cast<int>(value < 0 ? value - 0.5 : value + 0.5);
}

void PObject::SetValue(WORD appField, double value)
{
    m_values[appField] = value;
}

void PObject::RemoveValue(WORD appField)
{
    m_values.erase(appField);
}

void PObject::CopyValues(const PObject& other)
{
    m_values = other.m_values;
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
}

PObject* PObject::GetChild(int index) const
{
    return index >= 0 && index < GetNumChildren() ? m_children[index] : nullptr;
}
