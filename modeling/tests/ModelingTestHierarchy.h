// The hierarchy the modeling tests read: the locations and merchandise of a small chain.
#pragma once

// Locations: chain CH (and a hidden -1) > regions R1 and one without a code > district D1 >
// stores S100 (Alpha), S101 (Beta). Merchandise: Grocery > Cereal > Hot Cereal, Cold Cereal;
// a level-9 member 91 with the products Oats and Bran.
inline const char kModelingHierarchy[] =
    "INSERT INTO tsydata.lv1mast (lv1mast_id, name) VALUES (1, 'Chain');"
    "INSERT INTO tsydata.lv1loc (lv1loc_id, lv1loc_userid, lv1mast_id) VALUES (1, 'CH', 1), (-1, 'NONE', 1);"
    "INSERT INTO tsydata.lv2mast (lv2mast_id, name) VALUES (1, 'North'), (2, 'South');"
    "INSERT INTO tsydata.lv2loc (lv2loc_id, lv2loc_userid, lv2mast_id, lv1loc_id) VALUES (10, 'R1', 1, 1), (11, NULL, 2, 1);"
    "INSERT INTO tsydata.lv3mast (lv3mast_id, name) VALUES (1, 'Downtown');"
    "INSERT INTO tsydata.lv3loc (lv3loc_id, lv3loc_userid, lv3mast_id, lv2loc_id, lv1loc_id) VALUES (20, 'D1', 1, 10, 1);"
    "INSERT INTO tsydata.lv4mast (lv4mast_id, name) VALUES (1, 'Alpha'), (2, 'Beta');"
    "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid, lv4mast_id, lv3loc_id, lv2loc_id, lv1loc_id) VALUES"
    " (100, 'S100', 1, 20, 10, 1), (101, 'S101', 2, 20, 10, 1);"
    "INSERT INTO tsydata.lv1cmast (lv1cmast_id, name) VALUES (1, 'Grocery');"
    "INSERT INTO tsydata.lv2cmast (lv2cmast_id, name) VALUES (201, 'Cereal');"
    "INSERT INTO tsydata.lv2ctree (lv2ctree_id, lv2cmast_id, lv1cmast_id) VALUES (21, 201, 1);"
    "INSERT INTO tsydata.lv3cmast (lv3cmast_id, name) VALUES (301, 'Hot Cereal'), (302, 'Cold Cereal');"
    "INSERT INTO tsydata.lv3ctree (lv3ctree_id, lv3cmast_id, lv1cmast_id, lv2ctree_id, lv2cmast_id) VALUES"
    " (31, 301, 1, 21, 201), (32, 302, 1, 21, 201);"
    "INSERT INTO tsydata.lv9cmast (lv9cmast_id, name) VALUES (901, 'Porridge');"
    "INSERT INTO tsydata.lv9ctree (lv9ctree_id, lv9cmast_id) VALUES (91, 901);"
    "INSERT INTO tsydata.lv10mast (lv10mast_id, name, lv9ctree_id) VALUES (1001, 'Oats', 91), (1002, 'Bran', 91);";

// Hot Cereal (31) at store S100 (100): its automation result, store assortment, BPT and
// profile; the store's section 1011 holds it on layer 0 with model planogram 90001.
inline const char kModelingRoadData[] =
    "INSERT INTO tsydata.auto_results (auto_results_id, lv4loc_id, merch_id, merch_level, plan_type_id,"
    " curr_assortment_id, bpt_id, profile_id, auto_gap_mode) VALUES (1, 100, 31, 3, 0, 7, 92001, 1, 1);"
    "INSERT INTO tsydata.lv10spx_store (lv10spx_store_id, spx_mast_id, lv4loc_id, assortment_id) VALUES (1, 70, 100, 7);"
    "INSERT INTO tsydata.ga_profile (profile_id, profile_name, plan_type_id) VALUES (1, 'Balanced', 0);"
    "INSERT INTO tsydata.lv7loc (lv7loc_id, record_type, pog_name, lv4loc_id, merch_id, merch_level, layer, loc_link_id,"
    " auto_merch_pct, auto_merch_seq, auto_seg_temp_id) VALUES"
    " (92001, 'T', 'Hot Cereal BPT', NULL, NULL, NULL, 0, NULL, 0, 0, NULL),"
    " (90001, 'M', 'Hot Cereal Model', NULL, NULL, NULL, NULL, NULL, 0, 0, NULL),"
    " (1011, 'L', 'Aisle 4', 100, NULL, NULL, NULL, NULL, 0, 0, -1),"
    " (7001, 'L', NULL, 100, 31, 3, 0, 1011, 1, 1, NULL);"
    "INSERT INTO tsydata.bpt_mast (lv7loc_id, merch_id, merch_level, profile_id, active_status) VALUES"
    " (92001, 31, 3, 1, 1);"
    "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, pog_userid, live_lv7loc_id, pog_planned_start)"
    " VALUES (1, 90001, 'POG-HC', 1011, DATE '2026-03-01');";
