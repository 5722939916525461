#include "core/DumpContext.h"

#include "core/Object.h"
#include "core/String.h"

#include <cstdio>
#include <cstring>

CDumpContext afxDump;

void CDumpContext::Write(const char* text, size_t length)
{
    if (m_target) {
        m_target->append(text, length);
        return;
    }
    if (AfxTraceEnabled())
        std::fwrite(text, 1, length, stderr);
}

void CDumpContext::Write(const char* text) { Write(text, std::strlen(text)); }

CDumpContext& CDumpContext::operator<<(LPCTSTR text)
{
    Write(text ? text : "(NULL)");
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CString& text)
{
    Write(text.GetString(), text.GetLength());
    return *this;
}

CDumpContext& CDumpContext::operator<<(const void* p)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "$%p", p);
    Write(buf);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject* object)
{
    if (!object)
        Write("NULL");
    else
        object->Dump(*this);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject& object)
{
    object.Dump(*this);
    return *this;
}

CDumpContext& CDumpContext::operator<<(char ch)
{
    Write(&ch, 1);
    return *this;
}

namespace {

template <typename T>
void WriteNumber(CDumpContext& dc, const char* format, T value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, format, value);
    dc << static_cast<LPCTSTR>(buf);
}

}  // namespace

CDumpContext& CDumpContext::operator<<(unsigned char value) { WriteNumber(*this, "%u", unsigned(value)); return *this; }
CDumpContext& CDumpContext::operator<<(short value) { WriteNumber(*this, "%d", int(value)); return *this; }
CDumpContext& CDumpContext::operator<<(unsigned short value) { WriteNumber(*this, "%u", unsigned(value)); return *this; }
CDumpContext& CDumpContext::operator<<(int value) { WriteNumber(*this, "%d", value); return *this; }
CDumpContext& CDumpContext::operator<<(unsigned int value) { WriteNumber(*this, "%u", value); return *this; }
CDumpContext& CDumpContext::operator<<(long value) { WriteNumber(*this, "%ld", value); return *this; }
CDumpContext& CDumpContext::operator<<(unsigned long value) { WriteNumber(*this, "%lu", value); return *this; }
CDumpContext& CDumpContext::operator<<(long long value) { WriteNumber(*this, "%lld", value); return *this; }
CDumpContext& CDumpContext::operator<<(unsigned long long value) { WriteNumber(*this, "%llu", value); return *this; }
CDumpContext& CDumpContext::operator<<(float value) { WriteNumber(*this, "%f", double(value)); return *this; }
CDumpContext& CDumpContext::operator<<(double value) { WriteNumber(*this, "%f", value); return *this; }

CDumpContext& CDumpContext::DumpAsHex(unsigned long long value)
{
    WriteNumber(*this, "0x%llx", value);
    return *this;
}
