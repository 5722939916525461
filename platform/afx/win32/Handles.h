// Opaque handle types of the window system. The window layer defines the records they
// point to; code that only passes handles on needs nothing more than these declarations.
#pragma once

struct HWND__;
typedef HWND__* HWND;
