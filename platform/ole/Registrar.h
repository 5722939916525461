// The registrar of in-process servers: registry scripts and type library registration, as a
// server's DllRegisterServer and DllUnregisterServer apply them.
//
// A registry script names keys under a root (HKCR, HKCU, HKLM) in nested braces:
//   HKCR
//   {
//       My.Class.1 = s 'My Class'          a key with its default value (s text, d number)
//       {
//           CLSID = s '{...}'
//       }
//       NoRemove CLSID                     never removed itself; its listed sub-keys are
//       {
//           ForceRemove {...} = s 'My Class'   removed and written anew on registration
//           {
//               InprocServer32 = s '%MODULE%'
//               {
//                   val ThreadingModel = s 'Apartment'   a named value of the key
//               }
//           }
//       }
//   }
// %NAME% is replaced by the value given for NAME (%% is one %). Unregistration removes every
// listed key without NoRemove, with everything under it.
#pragma once

#include "ComBase.h"
#include "core/String.h"

#include <map>
#include <string>

// S_OK, or E_FAIL when the script does not parse or a key cannot be written (nothing is
// written when it does not parse).
HRESULT AfxOleUpdateRegistryFromScript(LPCTSTR lpszScript, const std::map<std::string, std::string>& replacements,
                                       BOOL bRegister);

// Registers (or removes) the type library that an interface description holds (the
// library's uuid, version, lcid and helpstring, and each interface's uuid and name):
//   TypeLib\{libid}\<major.minor> = helpstring, with <lcid>\linux = the module's file, FLAGS
//   and HELPDIR; Interface\{iid} = name, with TypeLib = {libid} (value Version).
// E_FAIL when the description names no library.
HRESULT AfxOleRegisterTypeLib(LPCTSTR lpszDescription, LPCTSTR lpszModule, BOOL bRegister);
