// CRegistryKey: one open registry key with typed value access, for the main window's placement
// and the start-up registration of the outside servers. CRegistryException: a key that could
// be neither created nor opened, with the system's error code.
#pragma once

#include "afx.h"
#include "afxwin.h"

class CRegistryException : public CException {
    DECLARE_DYNAMIC(CRegistryException)
public:
    explicit CRegistryException(LONG error) : m_lError(error) {}
    LONG m_lError;  // the registry call's error code
};

class CRegistryKey {
public:
    CRegistryKey() = default;
    // Closes the key when open.
    ~CRegistryKey();
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    // With create: creates or opens the key (non-volatile, full access) and throws
    // CRegistryException when neither works. Without: opens it with full access, leaving the
    // key closed on failure. TRUE when the key is open.
    BOOL Open(HKEY root, LPCTSTR subKey, BOOL create);
    void Close();
    BOOL IsOpen() const { return m_bOpen; }

    // Only a REG_DWORD of 4 bytes is read.
    BOOL ReadDWORD(LPCTSTR name, DWORD& value) const;
    // A value of at most 4 bytes exists: its type, nothing else.
    BOOL ProbeValue(LPCTSTR name, DWORD& type) const;
    BOOL WriteDWORD(LPCTSTR name, DWORD value);
    // Only a REG_SZ: a new buffer of the value's size the caller frees with delete[]; null on failure.
    char* ReadString(LPCTSTR name) const;
    // REG_SZ with its terminating zero.
    BOOL WriteString(LPCTSTR name, LPCTSTR text);
    // Only a REG_BINARY; size: the buffer's room in, the value's size out.
    BOOL ReadBinary(LPCTSTR name, BYTE* buffer, DWORD& size) const;
    BOOL WriteBinary(LPCTSTR name, const BYTE* bytes, DWORD size);
    BOOL DeleteValue(LPCTSTR name);
    // The number of values, -1 when the query fails.
    int CountValues() const;
    // The name of the first REG_SZ value whose data equals the text, in a new buffer the
    // caller frees with delete[]; FALSE (and null) when none.
    BOOL FindValueByData(LPCTSTR text, char*& name) const;
    // From index on: the data of the next REG_SZ value in a new 257-byte buffer (delete[]),
    // index moved past it; null at the end.
    char* NextStringData(DWORD& index) const;

private:
    HKEY m_hKey = nullptr;
    BOOL m_bOpen = FALSE;
};
