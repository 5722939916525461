// Full-row recordsets over the location tables of levels 2, 3, 5, 6 and 7 (tsydata.lv2loc …
// tsydata.lv7loc): every column as text of up to 255 characters, dates as CTime, bound by
// name in the order below. The store table's small recordset is CLv4locset (Lv4locSet.h).
//
// The column lists are written once each (X-macros of T(text column) and D(date column)):
// the members, the count of bound fields and the field exchange all come from them.
#pragma once

#include "afxdb.h"

// The head of a location row of level n.
#define OXEL_LOC_HEAD(T, D, n) T(LV##n##LOC_ID) D(LAST_UPDATE) T(CHANGED_BY_BATCH) T(VERSION_ID) \
    T(LV##n##LOC_USERID) T(LV##n##MAST_ID)

// The columns every level shares from LV1LOC_ID to USED_LINEAR_METERS.
#define OXEL_LOC_PLACE(T, D) T(LV1LOC_ID) T(MODEL_ID) T(FACET1_ATTACH) D(START_DATE) D(END_DATE) T(X_COORD) \
    T(Y_COORD) T(Z_COORD) T(PLACED) T(TOTAL_ITEMS) T(TOTAL_UNITS) T(TOTAL_CAPS) T(OVERLVLS_ID) T(XCOORD_JUST_LKUP) \
    T(YCOORD_JUST_LKUP) T(ZCOORD_JUST_LKUP) T(TOP_OVER) T(LEFT_OVER) T(RIGHT_OVER) T(FRONT_OVER) T(LOC_COLOR) \
    T(ORIENT) T(ROTATE) T(SLOPE) T(XCOORD_GAP) T(YCOORD_GAP) T(ZCOORD_GAP) T(MIN_XCOORD_GAP) T(MIN_YCOORD_GAP) \
    T(MIN_ZCOORD_GAP) T(MAX_XCOORD_GAP) T(MAX_YCOORD_GAP) T(MAX_ZCOORD_GAP) T(ANCHOR_LKUP) T(USED_CUBIC_METERS) \
    T(USED_DSP_SQMETERS) T(USED_LINEAR_METERS)

// The user-defined columns.
#define OXEL_LOC_USER(T, D) T(NUM_USER1) T(NUM_USER2) T(NUM_USER3) T(NUM_USER4) T(NUM_USER5) T(NUM_USER6) \
    D(DATE_USER7) D(DATE_USER8) T(CHAR_USER9) T(CHAR_USER10) T(CHAR_USER11) T(CHAR_USER12) T(CHAR_USER13) \
    T(BIGCHAR_USER14) T(BIGCHAR_USER15)

#define OXEL_LOC_FLOOR_TOTALS(T, D) T(TOT_LV4FLR) T(TOT_LV4CUB) T(TOT_LV7DSP) T(TOT_LV7LIN)

#define OXEL_LOC_AREA(T, D) T(SHAPE_LKUP_ID) T(QVR_FILENAME) T(QVR_ROOT_FILENAME) T(QVR_AREA) T(QVR_AREA_ID) \
    T(RECALC_FLAG)

#define OXEL_LOC_SECTION_TOTALS(T, D) T(TOT_LV7FLR) T(TOT_LV7DSP) T(TOT_LV7CUB) T(TOT_LV7LIN)

#define OXEL_LV2LOC_COLUMNS(T, D) OXEL_LOC_HEAD(T, D, 2) OXEL_LOC_PLACE(T, D) OXEL_LOC_USER(T, D) \
    T(HEIGHT) T(WIDTH) T(DEPTH) OXEL_LOC_FLOOR_TOTALS(T, D) T(LAYER_ACTIVE) T(LAYER)

#define OXEL_LV3LOC_COLUMNS(T, D) OXEL_LOC_HEAD(T, D, 3) T(LV2LOC_ID) OXEL_LOC_PLACE(T, D) OXEL_LOC_USER(T, D) \
    T(HEIGHT) T(WIDTH) T(DEPTH) OXEL_LOC_FLOOR_TOTALS(T, D) T(LAYER_ACTIVE) T(LAYER)

#define OXEL_LV5LOC_COLUMNS(T, D) OXEL_LOC_HEAD(T, D, 5) T(LV4LOC_ID) T(LV3LOC_ID) T(LV2LOC_ID) \
    OXEL_LOC_PLACE(T, D) OXEL_LOC_USER(T, D) T(HEIGHT) T(WIDTH) T(DEPTH) OXEL_LOC_AREA(T, D) \
    OXEL_LOC_SECTION_TOTALS(T, D) T(MAIN_SPACE) T(LAYER_ACTIVE) T(LAYER)

#define OXEL_LV6LOC_COLUMNS(T, D) OXEL_LOC_HEAD(T, D, 6) T(LV5LOC_ID) T(LV4LOC_ID) T(LV3LOC_ID) T(LV2LOC_ID) \
    OXEL_LOC_PLACE(T, D) OXEL_LOC_USER(T, D) T(HEIGHT) T(WIDTH) T(DEPTH) OXEL_LOC_AREA(T, D) \
    OXEL_LOC_SECTION_TOTALS(T, D) T(LAYER_ACTIVE) T(LAYER)

// The section binds the shared columns in an order of its own, with its planogram columns.
#define OXEL_LV7LOC_COLUMNS(T, D) OXEL_LOC_HEAD(T, D, 7) T(LV6LOC_ID) T(LV5LOC_ID) T(LV4LOC_ID) T(LV3LOC_ID) \
    T(LV2LOC_ID) OXEL_LOC_PLACE(T, D) T(TARGET_DAYS_SUPPLY) OXEL_LOC_USER(T, D) T(SEG_FIXED_WIDTH) T(SEG_SET_ID) \
    T(MVMT_APPLIED) T(RECORD_TYPE) T(POG_FORMATTED) T(GROUP_MASTER_ID) T(ASST_MASTER_ID) T(DEPTH) T(HEIGHT) \
    T(WIDTH) T(POG_OPP_HEIGHT) T(POG_OPP_WIDTH) T(POG_OPP_DEPTH) T(MERCH_ARRIV_PERIOD) T(POG_STATUS) \
    D(POG_DEFAULT_DATE) T(DEFAULT_VIEW) T(POG_NAME) T(SUBASST_ID) T(CPW_DAYS_IN_PD) T(CPW_START_PD_LKUP) \
    T(CPW_END_PD_LKUP) T(CPW_TOTAL_STORES) T(CPW_STORES_INC) OXEL_LOC_AREA(T, D) T(ALLOC_SQ_METERS) \
    T(ON_DSP_FRONT) T(ON_DSP_BACK) T(ON_DSP_LEFT) T(ON_DSP_RIGHT) T(ALLOC_SPACE) T(USED_FLR_SQMETERS) \
    T(MAIN_SPACE) T(SUBASSORTMENT_ID) T(LAYER_ACTIVE) T(LAYER) T(ITEM_INDEX_ORDER) T(DELETE_FLAG) T(STATE)

#define OXEL_LOC_TEXT_MEMBER(name) CString m_##name;
#define OXEL_LOC_DATE_MEMBER(name) CTime m_##name;

#define OXEL_LOCATION_SET(ClassName, COLUMNS)                          \
    class ClassName : public CRecordset {                              \
        DECLARE_DYNAMIC(ClassName)                                     \
    public:                                                            \
        explicit ClassName(CDatabase* pDatabase = nullptr);            \
        COLUMNS(OXEL_LOC_TEXT_MEMBER, OXEL_LOC_DATE_MEMBER)            \
        CString GetDefaultConnect() override;                          \
        CString GetDefaultSQL() override;                              \
        void DoFieldExchange(CFieldExchange* pFX) override;            \
    };

OXEL_LOCATION_SET(Clv2loc, OXEL_LV2LOC_COLUMNS)
OXEL_LOCATION_SET(Clv3loc, OXEL_LV3LOC_COLUMNS)
OXEL_LOCATION_SET(Clv5loc, OXEL_LV5LOC_COLUMNS)
OXEL_LOCATION_SET(Clv6loc, OXEL_LV6LOC_COLUMNS)
OXEL_LOCATION_SET(Clv7loc, OXEL_LV7LOC_COLUMNS)

#undef OXEL_LOCATION_SET
#undef OXEL_LOC_TEXT_MEMBER
#undef OXEL_LOC_DATE_MEMBER
