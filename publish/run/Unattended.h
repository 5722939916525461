// A batch runner's windows are seen by nobody: while a CUnattendedRun lives, every message box
// is answered at once (Cancel where it offers one, else its default button) and every modal
// dialog, common dialog and property sheet is closed with Cancel as soon as it is shown. The
// box's text, or the dialog's caption, fails the store in hand (its message); between stores
// it goes to the runner's error output. Only one lives at a time.
#pragma once

#include "afx.h"

#include <memory>

class CStoreJob;

class CUnattendedRun {
public:
    CUnattendedRun();
    ~CUnattendedRun();
    CUnattendedRun(const CUnattendedRun&) = delete;
    CUnattendedRun& operator=(const CUnattendedRun&) = delete;

    // Whether one lives: the runner's work then answers for nobody.
    static bool Active();
    // The store whose message takes what is answered (null between stores).
    static void SetStore(CStoreJob* pJob);

private:
    struct Saved;
    std::unique_ptr<Saved> m_pSaved;
};
