// What the product grids' files share: the catalogue's field of an id, the number types and
// the entity bit of a SKU.
#pragma once

#include "core/Types.h"

class CAssortmentDoc;
class CLorvantiDb;
class CMapField;
class CRivletApp;

namespace productgrids {

inline constexpr DWORD kSkuEntity = 0x10000;

CRivletApp* App();
// The catalogue's field of an id; none for 0 or without the application.
const CMapField* MapFieldOf(WORD fieldId);
bool IsNumberType(int type);
// The global document's connection; the plan's own when there is none.
CLorvantiDb* GlobalDb(CAssortmentDoc* pDoc);

}  // namespace productgrids
