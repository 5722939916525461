// Finding resources by id and type in a module, and the resource chain the framework
// searches: the current resource module (a language set when one was loaded) and the
// program, then each extension library's resources (its language set first).
#pragma once

#include "core/Types.h"
#include "win32/Module.h"

typedef struct HRSRC__* HRSRC;
typedef void* HGLOBAL;

#define MAKEINTRESOURCE(i) ((LPTSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCEA MAKEINTRESOURCE
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)

#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_FONTDIR MAKEINTRESOURCE(7)
#define RT_FONT MAKEINTRESOURCE(8)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_MESSAGETABLE MAKEINTRESOURCE(11)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_VERSION MAKEINTRESOURCE(16)
#define RT_DLGINCLUDE MAKEINTRESOURCE(17)
#define RT_HTML MAKEINTRESOURCE(23)
#define RT_MANIFEST MAKEINTRESOURCE(24)
#define RT_DLGINIT MAKEINTRESOURCE(240)
#define RT_TOOLBAR MAKEINTRESOURCE(241)

// Names and types are numbers (MAKEINTRESOURCE, or "#123") or texts compared without regard
// to letter case. A null module is the program.
HRSRC FindResource(HMODULE module, LPCTSTR name, LPCTSTR type);
// The resource's bytes, valid while its module is loaded (see resources/ResourceFormat.h
// for what each type holds).
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL data);

// String `id` of the module into `buffer` (cut to bufferMax - 1 bytes at a character's
// boundary); the length copied, 0 when the module has no such string.
int LoadString(HINSTANCE module, UINT id, LPTSTR buffer, int bufferMax);

#define FindResourceA FindResource
#define LoadStringA LoadString

// The program's module and the current resource module (the program's until set; a
// language set loaded at start-up becomes it).
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE resources);

// Joins an extension library to the chain, after those joined before: `resources` (its
// language set, or the library itself) is searched, then `module`. Called by the extension
// library's link object; AfxRemoveResourceModule undoes it.
void AfxAddResourceModule(HINSTANCE module, HINSTANCE resources);
// Takes out one join of the module with those resources (the latest): a module joined by
// several link objects stays in the chain until the last of them goes.
void AfxRemoveResourceModule(HINSTANCE module, HINSTANCE resources);

// The first module of the chain holding resource `name` of `type`; the current resource
// module when none does.
HINSTANCE AfxFindResourceHandle(LPCTSTR name, LPCTSTR type);

// Loads a language resource set by file name ("oxelENU.DLL" opens oxelENU.res beside the
// program); null when there is none. The caller decides whose resource handle it becomes.
HINSTANCE AfxLoadLangResourceDLL(LPCTSTR fileName);
// The language set of the user's default language for a library: baseName + the language's
// three-letter abbreviation + ".DLL" ("assortplan" + "DEU" + ".DLL"); null when the locale's
// abbreviation is not three letters long or there is no such set.
HINSTANCE AfxLoadUserLanguageSet(LPCTSTR baseName);

// The name the framework's own resources (its prompts) are registered under; string
// look-ups along the chain end there.
#define AFX_FRAMEWORK_MODULE "afx.dll"

// String `id` from the chain into `buffer`, as LoadString; 0 when no module holds it.
int AfxLoadString(UINT id, LPTSTR buffer, UINT bufferMax = 256);
