/*
 * Sets up a memory DC on its own white bitmap, points the DC's recorder at the call list, and
 * undoes both in reverse.
 */
#include "gdi/RecordingDC.h"

#include "gdi/DeviceContext.h"

using namespace afx::gdi;

CRecordingDC::CRecordingDC(int width, int height)
{
    CreateCompatibleDC(nullptr);
    HGDIOBJ__* bitmap = NewBitmap(width, height, 32);
    if (!m_hDC || !bitmap)
        return;
    bitmap->bitmap->image.fill(Qt::white);
    m_bitmap = bitmap;
    m_oldBitmap = m_hDC->select(bitmap);
    // Attached last, so the setup above is not recorded.
    m_hDC->recorder = &m_calls;
}

CRecordingDC::~CRecordingDC()
{
    if (m_hDC) {
        m_hDC->recorder = nullptr;
        // The bitmap leaves the DC before its record is deleted below.
        if (m_oldBitmap)
            m_hDC->select(static_cast<HGDIOBJ__*>(m_oldBitmap));
    }
    DeleteDC();
    DeleteRecord(Record(m_bitmap));
}

std::vector<GdiCall> CRecordingDC::CallsOf(const std::string& kind) const
{
    std::vector<GdiCall> out;
    for (const GdiCall& c : m_calls)
        if (c.kind == kind)
            out.push_back(c);
    return out;
}
