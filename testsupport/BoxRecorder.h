// Answers every message box of the process with one answer and keeps what each showed.
#pragma once

#include "window/MessageBox.h"

#include <vector>

class BoxRecorder {
public:
    explicit BoxRecorder(int answer = IDOK)
    {
        m_previous = AfxSetMessageBoxHook([this, answer](const AFX_MSGBOX_REQUEST& r) {
            boxes.push_back(r);
            return answer;
        });
    }
    ~BoxRecorder() { AfxSetMessageBoxHook(m_previous); }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    std::vector<AFX_MSGBOX_REQUEST> boxes;

private:
    AFX_MSGBOX_HOOK m_previous;
};
