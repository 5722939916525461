// CSetRegistry writes one text setting: into the registry store, or, on a system that reports
// itself as the old consumer platform, into an INI file instead. Beside it, two small
// last-in-first-out stacks, of texts and of numbers.
#pragma once

#include "core/String.h"
#include "core/Types.h"
#include "win32/Registry.h"

#include <utility>

class CSetRegistry {
public:
    CSetRegistry();
    virtual ~CSetRegistry() = default;

    // Creates or opens the subkey under the root and sets the value as REG_SZ, its stored
    // length counting the terminating zero; false when the key or the value cannot be written.
    bool SetRegistryValue(HKEY root, LPCTSTR subKey, LPCTSTR valueName, LPCTSTR value);
    // Writes key=value into the section of the INI file of that name in the user's
    // configuration folder (never a system folder); false when it cannot be written.
    bool SetIniValue(LPCTSTR section, LPCTSTR keyName, LPCTSTR value, LPCTSTR fileName);
    // The INI file on the old consumer platform (the value name as its key), else the registry.
    bool SetValue(LPCTSTR subKey, LPCTSTR valueName, LPCTSTR value, LPCTSTR iniSection, HKEY root, LPCTSTR iniFile);

    BOOL m_bWin9x = FALSE;
};

// A last-in-first-out stack of values that keeps its top and bottom nodes; popping an empty
// stack gives the value type's empty value.
template <typename T>
class CValueStack {
public:
    CValueStack() = default;
    CValueStack(const CValueStack&) = delete;
    CValueStack& operator=(const CValueStack&) = delete;
    ~CValueStack() { Clear(); }

    void Push(T value)
    {
        m_pTop = new Node{std::move(value), m_pTop, 0};
        if (!m_pBottom)
            m_pBottom = m_pTop;
    }
    T Pop()
    {
        if (!m_pTop)
            return T{};
        Node* pNode = m_pTop;
        m_pTop = pNode->pNext;
        if (!m_pTop)
            m_pBottom = nullptr;
        T value = std::move(pNode->value);
        delete pNode;
        return value;
    }
    bool IsEmpty() const { return m_pBottom == nullptr; }
    void Clear()
    {
        while (m_pTop) {
            Node* pNext = m_pTop->pNext;
            delete m_pTop;
            m_pTop = pNext;
        }
        m_pBottom = nullptr;
    }

private:
    struct Node {
        T value;
        Node* pNext;
        DWORD reserved;
    };
    Node* m_pTop = nullptr;
    Node* m_pBottom = nullptr;
};

using CTextStack = CValueStack<CString>;
using CNumberStack = CValueStack<long>;
