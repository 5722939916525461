// The ODBC API of unixODBC on the framework's own Windows types: sqltypes.h would otherwise
// declare a WCHAR and an HWND of its own that differ from the framework's.
#pragma once

#include "core/Types.h"

#ifndef ALREADY_HAVE_WINDOWS_TYPE
#define ALREADY_HAVE_WINDOWS_TYPE 1
#ifndef SQL_API
#define SQL_API
#endif
// The ODBC types that sqltypes.h leaves to the Windows headers.
typedef unsigned char UCHAR;
typedef signed char SCHAR;
typedef SCHAR SQLSCHAR;
typedef int SDWORD;
typedef unsigned int UDWORD;
typedef signed short int SWORD;
typedef unsigned short int UWORD;
typedef signed long SLONG;
typedef signed short SSHORT;
typedef double SDOUBLE;
typedef double LDOUBLE;
typedef float SFLOAT;
typedef void* PTR;
typedef signed short RETCODE;
typedef void* SQLHWND;
#endif

#include <sql.h>
#include <sqlext.h>
