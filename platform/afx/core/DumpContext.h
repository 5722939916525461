// CDumpContext: the text stream that Dump writes diagnostics to.
#pragma once

#include "core/Types.h"

#include <string>

class CObject;
class CString;

class CDumpContext {
public:
    // Writes to the debug output (stderr, when tracing is on).
    CDumpContext() = default;
    // Appends to the given text, which must outlive the context.
    explicit CDumpContext(std::string* target) : m_target(target) {}

    // 0 dumps objects shallowly; greater values let containers dump their elements.
    int GetDepth() const { return m_depth; }
    void SetDepth(int depth) { m_depth = depth; }

    CDumpContext& operator<<(LPCTSTR text);
    CDumpContext& operator<<(const CString& text);
    CDumpContext& operator<<(const void* p);        // "$" and the address
    CDumpContext& operator<<(const CObject* object);
    CDumpContext& operator<<(const CObject& object);
    CDumpContext& operator<<(char ch);
    CDumpContext& operator<<(unsigned char value);
    CDumpContext& operator<<(short value);
    CDumpContext& operator<<(unsigned short value);
    CDumpContext& operator<<(int value);
    CDumpContext& operator<<(unsigned int value);
    CDumpContext& operator<<(long value);
    CDumpContext& operator<<(unsigned long value);
    CDumpContext& operator<<(long long value);
    CDumpContext& operator<<(unsigned long long value);
    CDumpContext& operator<<(float value);
    CDumpContext& operator<<(double value);

    // Hexadecimal forms ("0x" and the digits).
    CDumpContext& DumpAsHex(unsigned long long value);

    void Flush() {}

private:
    void Write(const char* text, size_t length);
    void Write(const char* text);

    std::string* m_target = nullptr;
    int m_depth = 0;
};

// The process's debug output.
extern CDumpContext afxDump;
