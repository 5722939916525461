// Text conversions between column values and the members of recordsets.
#pragma once

#include "db/OdbcApi.h"

#include <string>

namespace dbtext {

// The first nMaxChars UTF-8 characters of text (all of it when nMaxChars <= 0).
std::string TruncateCharacters(const std::string& text, int nMaxChars);

// Numbers as the driver writes them; a fraction is cut off for integers, bad text gives 0.
long long ParseInteger(const std::string& text);
double ParseDouble(const std::string& text);
// "1", "t", "true", "y", "yes" (any case) and any non-zero number.
bool ParseBool(const std::string& text);

// "YYYY-MM-DD[ HH:MM:SS[.fraction]]" or "HH:MM:SS"; a zone suffix is ignored.
bool ParseTimestamp(const std::string& text, TIMESTAMP_STRUCT& value);
bool IsNullTimestamp(const TIMESTAMP_STRUCT& value);
std::string TimestampText(const TIMESTAMP_STRUCT& value);
std::string TimestampText(int year, int month, int day, int hour, int minute, int second);

// "[name]" identifiers as the engine reads them: a plain name bare (so that the engine
// folds its case), anything else in double quotes. Text in single quotes is left alone.
std::string ReplaceBrackets(const std::string& sql);

// ODBC escapes written without the blank the driver needs ("{d'2024-01-31'}", "{ts'...'}",
// "{t'...'}") get it; text in single quotes is left alone.
std::string NormalizeEscapes(const std::string& sql);

// A bare table name ("t", "schema.t", quoted parts allowed), as opposed to a statement.
bool IsTableName(const std::string& text);

bool StartsWithKeyword(const std::string& sql, const char* keyword);
std::string Lower(std::string text);

}  // namespace dbtext
