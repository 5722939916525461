// The framework's ODBC database classes, and the ODBC API itself.
#pragma once

#include "afx.h"
#include "db/DBException.h"
#include "db/DBVariant.h"
#include "db/Database.h"
#include "db/FieldExchange.h"
#include "db/OdbcApi.h"
#include "db/Recordset.h"
