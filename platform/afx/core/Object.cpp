/*
 * Keeps a linked registry of class descriptors and answers type questions from them. Static
 * AFX_CLASSINIT objects push descriptors onto the chain under a mutex and FromName searches it
 * under the same mutex, while kind checks follow m_pBaseClass and take no lock.
 */
#include "core/Object.h"

#include "core/DumpContext.h"

#include <cstring>
#include <mutex>

namespace {

struct ClassRegistry {
    std::mutex mutex;
    CRuntimeClass* first = nullptr;
};

ClassRegistry& Registry()
{
    // Built on the first call, so a registration run by another source file's static initialiser
    // finds it ready whatever the initialisation order.
    static ClassRegistry registry;
    return registry;
}

}  // namespace

CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr, nullptr};
static const AFX_CLASSINIT _init_CObject(&CObject::classCObject);

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass)
{
    ClassRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    pNewClass->m_pNextClass = registry.first;
    registry.first = pNewClass;
}

CObject* CRuntimeClass::CreateObject()
{
    if (!m_pfnCreateObject)
        return nullptr;
    return m_pfnCreateObject();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // Compares descriptor addresses, not names, starting with this class itself; a null pBaseClass
    // gives FALSE, as the loop ends before comparing it.
    for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass) {
        if (p == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (!lpszClassName)
        return nullptr;
    ClassRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    for (CRuntimeClass* p = registry.first; p; p = p->m_pNextClass) {
        if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0)
            return p;
    }
    return nullptr;
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    // The mutex is released when FromName returns, so a constructor run by the next line may
    // itself look up classes.
    CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass ? pClass->CreateObject() : nullptr;
}

CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

void CObject::Serialize(CArchive&) {}

void CObject::AssertValid() const {}

void CObject::Dump(CDumpContext& dc) const
{
    dc << "a " << GetRuntimeClass()->m_lpszClassName << " at " << static_cast<const void*>(this) << "\n";
}

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

CObject* AFXAPI AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject)
{
    if (pObject && pObject->IsKindOf(pClass))
        return pObject;
    return nullptr;
}
