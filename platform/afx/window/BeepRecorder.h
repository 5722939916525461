// Tests: every MessageBeep's sound type goes to the recorder instead of the speaker.
#pragma once

#include "core/Types.h"

using AFX_BEEP_RECORDER = void (*)(UINT uType);
// Null sounds again; returns the previous recorder.
AFX_BEEP_RECORDER AfxSetMessageBeepRecorder(AFX_BEEP_RECORDER recorder);
