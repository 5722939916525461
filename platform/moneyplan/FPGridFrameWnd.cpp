#include "FPGridFrameWnd.h"

IMPLEMENT_DYNCREATE(CFPGridFrameWnd, CMDIChildWnd)

CFPGridFrameWnd::CFPGridFrameWnd() = default;

CFPGridFrameWnd::~CFPGridFrameWnd() = default;
