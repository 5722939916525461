// The grid kit: grid core, parameters, properties, styles, ranges and cell controls.
#pragma once

#include "GXBrush.h"
#include "GXControl.h"
#include "GXData.h"
#include "GXDefs.h"
#include "GXFont.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXInit.h"
#include "GXProperties.h"
#include "GXRange.h"
#include "GXRangeList.h"
#include "GXResources.h"
#include "GXStyle.h"
#include "GXStylesMap.h"
#include "GXUserSelectRangeImp.h"
