/*
 * Builds a field whose working calculation starts equal to its stored one.
 */
#include "MapField.h"

IMPLEMENT_DYNAMIC(CMapField, CObject)

CMapField::CMapField(const Row& row) : m_row(row), m_calculation(row.calculation) {}
