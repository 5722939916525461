// The columns of a saved view (tsyapp.bookmark): what the bookmark store reads and writes,
// and what each kind of view restores of it. Here, below the views, so that every view can
// take the state it restores without knowing the store above it.
#pragma once

#include "core/Base.h"
#include "core/Controller.h"
#include "core/String.h"

// The columns of a bookmark row that the bookmark and its recordset hold alike, in the
// table's order (the projection and rotation, held in types of their own, aside).
struct CBookmarkFields {
    long m_BOOKMARK_ID = 0;
    long m_MOD_TYPE_LKUP_ID = 0;
    CString m_MARK_NAME;
    long m_STATUS = 0;
    long m_KEY_ID = 0;
    long m_KEY_LEVEL = 0;
    long m_GRIDSETS_ID = 0;
    long m_LABELSETS_ID = 0;
    long m_HIGHSETS_ID = 0;
    long m_OVERSETS_ID = 0;
    long m_QUADSETS_ID = 0;
    long m_FILTERSET_ID = 0;
    long m_HEADERSET_ID = 0;
    long m_PRINT_VIEW = 0;
    long m_TERRAIN_DIM = 0;
    long m_TERRAIN_DB_FIELD = 0;
    long m_SHOW_TOTALS = 0;
    long m_SHOW_SUB_TOTALS = 0;
    long m_SUMMARY = 0;
    long m_DRAW_GRIDLINES = 0;
    long m_CAMERA_ORIENT = 0;
    long m_DISPLAY_FIELD_NAME = 0;
    long m_ACTIVE_LAYER = 0;
    long m_TSY_USER_ID = 0;   // AFX_RFX_LONG_PSEUDO_NULL for NULL
    long m_TSY_GROUP_ID = 0;  // AFX_RFX_LONG_PSEUDO_NULL for NULL
    long m_CHILD_LAYER = 0;
    CString m_LAYERSETTING;
    CString m_SEQSETTING;
    CString m_LEFTSIDEVIEW;
    CString m_RIGHTSIDEVIEW;
    CString m_PRDONSIDEVIEW;
    long m_VIEW_ALL_LABELS = 0;
};

// A saved view as the views restore it: the columns, with the layout's projection and the
// rotation of its perspective camera.
struct CBookmarkState : CBookmarkFields {
    TaluProjection m_TALU_PROJECTION_MODE{};
    Point3fStruct m_ROTATION{0, 0, 0};
};
