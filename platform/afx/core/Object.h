// CObject and CRuntimeClass: run-time class information, dynamic creation by class name,
// and the hooks of serialization and diagnostics.
//
// Every class declared with DECLARE_DYNAMIC, DECLARE_DYNCREATE or DECLARE_SERIAL has one
// static CRuntimeClass (class<Name>), registered by IMPLEMENT_... when the program starts;
// CRuntimeClass::FromName finds it by its class name. A class compiled into a static
// library is registered only when its object file is linked into the program.
#pragma once

#include "core/Diagnostics.h"
#include "core/Types.h"

class CArchive;
class CDumpContext;
class CObject;

// Set in a class's schema number when it reads older schemas itself (GetObjectSchema).
#define VERSIONABLE_SCHEMA (0x80000000)

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                       // 0xFFFF for classes that are not serializable
    CObject* (PASCAL* m_pfnCreateObject)();  // NULL for classes that are not dynamically creatable
    CRuntimeClass* m_pBaseClass;
    CRuntimeClass* m_pNextClass;          // the registry's chain

    // A new object of the class, or NULL when it cannot be created dynamically.
    CObject* CreateObject();
    // Whether this class is the given class or derives from it.
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    // The registered class of that name, or NULL.
    static CRuntimeClass* PASCAL FromName(LPCSTR lpszClassName);
    // A new object of the registered class of that name, or NULL.
    static CObject* PASCAL CreateObject(LPCSTR lpszClassName);
};

// Adds a class to the registry; IMPLEMENT_... make one per class.
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
};

class CObject {
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;

    // Writes or reads the object's state; CObject has none.
    virtual void Serialize(CArchive& ar);
    // Checks the object's invariants in debug builds.
    virtual void AssertValid() const;
    // Writes the object's state for diagnostics.
    virtual void Dump(CDumpContext& dc) const;

    BOOL IsSerializable() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;

    static CRuntimeClass classCObject;
    static CRuntimeClass* PASCAL GetThisClass() { return &classCObject; }

protected:
    CObject() = default;

private:
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name) \
public: \
    static CRuntimeClass class##class_name; \
    static CRuntimeClass* PASCAL GetThisClass() { return &class##class_name; } \
    virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name) \
    static CObject* PASCAL CreateObject();

// The archive's operator>> for a pointer of the class reads it with CArchive::ReadObject,
// checking the class; it is a template so that only its callers need CArchive complete.
#define DECLARE_SERIAL(class_name) \
    DECLARE_DYNCREATE(class_name) \
    template <typename Archive> \
        requires requires(Archive& a) { a.ReadObject(RUNTIME_CLASS(class_name)); } \
    friend Archive& operator>>(Archive& ar, class_name*& pOb) \
    { \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name))); \
        return ar; \
    }

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew) \
    CRuntimeClass class_name::class##class_name = { \
        #class_name, sizeof(class_name), wSchema, pfnNew, RUNTIME_CLASS(base_class_name), nullptr}; \
    static const AFX_CLASSINIT _init_##class_name(&class_name::class##class_name); \
    CRuntimeClass* class_name::GetRuntimeClass() const { return &class_name::class##class_name; }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name) \
    CObject* PASCAL class_name::CreateObject() { return new class_name; } \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema) \
    CObject* PASCAL class_name::CreateObject() { return new class_name; } \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)

// The object as the class when it is one (NULL otherwise).
CObject* AFXAPI AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject);
#define DYNAMIC_DOWNCAST(class_name, object) \
    (static_cast<class_name*>(AfxDynamicDownCast(RUNTIME_CLASS(class_name), (object))))
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))
