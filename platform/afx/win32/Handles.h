// Opaque handle types of the window system. The window layer defines the records they
// point to; code that only passes handles on needs nothing more than these declarations.
#pragma once

struct HWND__;
typedef HWND__* HWND;

// Menus, accelerator tables, module instances, icons and cursors (the window layer).
struct HMENU__;
typedef HMENU__* HMENU;
struct HACCEL__;
typedef HACCEL__* HACCEL;
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
struct HICON__;
typedef HICON__* HICON;
typedef HICON HCURSOR;

// Device contexts and drawing objects (the drawing layer).
struct HDC__;
typedef HDC__* HDC;
struct HBRUSH__;
typedef HBRUSH__* HBRUSH;
struct HFONT__;
typedef HFONT__* HFONT;
struct HBITMAP__;
typedef HBITMAP__* HBITMAP;
