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
