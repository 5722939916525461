// A device context that draws like a memory DC and also keeps a list of the calls made on it,
// with their arguments and the objects selected at the time: for tests that must see exactly
// what a drawing asked for.
#pragma once

#include "gdi/DC.h"

#include <string>
#include <vector>

struct GdiCall {
    std::string kind;         // the member called: "Rectangle", "TextOut", "BitBlt" ...
    std::vector<long> args;   // its numeric arguments, in the order of the call (logical units)
    std::string text;         // its text, for text output
    LOGPEN pen{};
    LOGBRUSH brush{};
    LOGFONT font{};
    COLORREF textColor = 0;
    COLORREF bkColor = 0;
    int bkMode = 0;
    int rop2 = 0;
    int mapMode = 0;
};

class CRecordingDC : public CDC {
public:
    // A memory DC with a white 32-bit bitmap of the given size selected.
    CRecordingDC(int width, int height);
    ~CRecordingDC() override;

    const std::vector<GdiCall>& Calls() const { return m_calls; }
    // The calls of one kind, in order.
    std::vector<GdiCall> CallsOf(const std::string& kind) const;
    void ClearCalls() { m_calls.clear(); }

private:
    std::vector<GdiCall> m_calls;
    HGDIOBJ m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
};
