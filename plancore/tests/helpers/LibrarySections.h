// The model sections of the sample data's planogram library, found as a planogram list finds
// them: the sections under the library node "-1", loaded with the configuration's fields.
#pragma once

#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FilterExp.h"
#include "Plane.h"
#include "PlaneSel.h"
#include "ViewCfg.h"

#include <gtest/gtest.h>

inline const CCubeCell* LibrarySection(CCubeDoc* pDoc, long id, CViewCfg& cfg)
{
    CPlaneSel library;
    library.AddSelection(pDoc->GetCell(HL_LOCATION6, ENTITY_LOCATION, "-1", 1));
    cfg.SetPlaneType(PLANE_LOCATION);
    CFilterExp filter;
    const CPlane* pPlane = pDoc->GetChildPlane(&library, &cfg, &filter, HL_SECTION, 0, nullptr);
    for (POSITION pos = pPlane ? pPlane->GetHeadPosition() : nullptr; pos;) {
        const CCubeCell* pCell = pPlane->GetNext(pos);
        if (pCell->GetLongValue(1) == id)
            return pCell;
    }
    ADD_FAILURE() << "no section " << id;
    return nullptr;
}
