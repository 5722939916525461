// What the preference store's dialogs share: its resources in the chain, its connection, rows
// read as text, and wiping a typed password from memory.
#pragma once

#include "core/String.h"

#include <string>
#include <vector>

class CLorvantiDb;

namespace optionstore {

// The store's own resources (its dialog templates) join the resource chain, once.
void JoinStoreResources();
// The application's open connection, or null.
CLorvantiDb* StoreConnection();
// The rows of the query, each as its first `columns` values in text (NULL as empty). Raises
// CDBException.
std::vector<std::vector<CString>> ReadRows(CLorvantiDb* pDb, const CString& sql, int columns);
// Overwrites the text's characters before it is freed, and empties it.
void WipeText(std::string& text);
void WipeText(CString& text);

}  // namespace optionstore
