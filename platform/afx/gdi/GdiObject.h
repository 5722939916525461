// The framework's GDI object wrapper: owns one handle (pen, brush, font, bitmap, region, palette).
#pragma once

#include "core/Object.h"
#include "gdi/GdiTypes.h"

class CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override;

    HGDIOBJ m_hObject = nullptr;

    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    // The object owning a handle, or a temporary wrapper that lives as long as the handle.
    static CGdiObject* FromHandle(HGDIOBJ handle);
    static void DeleteTempMap() {}

    BOOL Attach(HGDIOBJ handle);
    HGDIOBJ Detach();
    // Deletes the handle (deferred while it is selected into a device context).
    BOOL DeleteObject();

    int GetObject(int count, LPVOID buffer) const;
    UINT GetObjectType() const;
    BOOL CreateStockObject(int index);
    BOOL UnrealizeObject() { return m_hObject != nullptr; }
    BOOL operator==(const CGdiObject& other) const { return m_hObject == other.m_hObject; }
    BOOL operator!=(const CGdiObject& other) const { return m_hObject != other.m_hObject; }
};
