-- Planograms: copying sections with their contents, version copies, related merchandise of
-- an assignment, roll records, fixture-type copies, composites and changed-plan flags.
-- Id arguments are numeric so that the callers' integer, BIGINT and DECIMAL(10,0)
-- parameters all find the function.

-- Copies a section with its fixtures, sub-fixtures and products under new keys; p_changes
-- overrides columns of the new section row (for example record_type, layer, lv4loc_id).
-- Links inside the section (pegs to their boards, assembly heads) follow the copies.
CREATE FUNCTION tsydata.copy_section(p_src integer, p_changes jsonb DEFAULT '{}')
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_new integer;
    v_id integer;
    v_map8 jsonb := '{}';
    v_map9 jsonb := '{}';
    r record;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM tsydata.lv7loc WHERE lv7loc_id = p_src) THEN
        RAISE EXCEPTION 'section % does not exist', p_src;
    END IF;
    v_new := tsyapp.next_key(14, 0, 1);
    INSERT INTO tsydata.lv7loc
    SELECT (jsonb_populate_record(NULL::tsydata.lv7loc,
            to_jsonb(s) || coalesce(p_changes, '{}') ||
            jsonb_build_object('lv7loc_id', v_new, 'last_update', localtimestamp(0)))).*
      FROM tsydata.lv7loc s WHERE s.lv7loc_id = p_src;

    FOR r IN SELECT * FROM tsydata.lv8loc WHERE lv7loc_id = p_src ORDER BY lv8loc_id LOOP
        v_id := tsyapp.next_key(16, 0, 1);
        v_map8 := v_map8 || jsonb_build_object(r.lv8loc_id::text, v_id);
        INSERT INTO tsydata.lv8loc
        SELECT (jsonb_populate_record(NULL::tsydata.lv8loc,
                to_jsonb(r) || jsonb_build_object('lv8loc_id', v_id, 'lv7loc_id', v_new))).*;
    END LOOP;
    FOR r IN SELECT * FROM tsydata.lv9loc WHERE lv7loc_id = p_src ORDER BY lv9loc_id LOOP
        v_id := tsyapp.next_key(18, 0, 1);
        v_map9 := v_map9 || jsonb_build_object(r.lv9loc_id::text, v_id);
        INSERT INTO tsydata.lv9loc
        SELECT (jsonb_populate_record(NULL::tsydata.lv9loc,
                to_jsonb(r) || jsonb_build_object('lv9loc_id', v_id, 'lv7loc_id', v_new,
                                                  'lv8loc_id', (v_map8 ->> r.lv8loc_id::text)::integer))).*;
    END LOOP;
    UPDATE tsydata.lv9loc SET peg_link_id = (v_map9 ->> peg_link_id::text)::integer
     WHERE lv7loc_id = v_new AND peg_link_id IS NOT NULL;
    UPDATE tsydata.lv9loc SET head_peg_id = (v_map9 ->> head_peg_id::text)::integer
     WHERE lv7loc_id = v_new AND head_peg_id IS NOT NULL;
    UPDATE tsydata.lv8loc SET head_peg_id = (v_map8 ->> head_peg_id::text)::integer
     WHERE lv7loc_id = v_new AND head_peg_id IS NOT NULL;

    FOR r IN SELECT * FROM tsydata.lv10loc WHERE lv7loc_id = p_src ORDER BY lv10loc_id LOOP
        INSERT INTO tsydata.lv10loc
        SELECT (jsonb_populate_record(NULL::tsydata.lv10loc,
                to_jsonb(r) || jsonb_build_object(
                    'lv10loc_id', tsyapp.next_key(20, 0, 1), 'lv7loc_id', v_new,
                    'lv8loc_id', (v_map8 ->> r.lv8loc_id::text)::integer,
                    'lv9loc_id', (v_map9 ->> r.lv9loc_id::text)::integer))).*;
    END LOOP;
    RETURN v_new;
END $$;

-- Deletes a section with everything in it.
CREATE FUNCTION tsydata.delete_section(p_section integer) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM tsydata.lv10loc WHERE lv7loc_id = p_section;
    DELETE FROM tsydata.lv9loc WHERE lv7loc_id = p_section;
    DELETE FROM tsydata.lv8loc WHERE lv7loc_id = p_section;
    DELETE FROM tsydata.composite_shelf_map WHERE lv7loc_id = p_section;
    DELETE FROM tsydata.lv7loc WHERE lv7loc_id = p_section;
END $$;

-- {?=call tsydata.get_related_merch(master id, approve flag)}: the merchandise (id, level)
-- that the assignment's planogram serves in its store: the planogram's own merchandise node
-- and the automation results of the store that name the planogram. The automation period
-- type must be set in the global preferences (AUTO_PERIOD_TYPE).
CREATE FUNCTION tsydata.get_related_merch(p_pog_master_id numeric, p_approve numeric)
RETURNS TABLE (merch_id integer, merch_level integer)
LANGUAGE plpgsql AS $$
DECLARE
    v_model integer;
    v_store integer;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM tsyapp.userpref
                    WHERE tsy_user_id = -1 AND upper(key_1) = 'AUTO_PERIOD_TYPE'
                      AND coalesce(value_1, '') <> '') THEN
        RAISE EXCEPTION 'AUTO_PERIOD_TYPE value missing from userpref table';
    END IF;
    SELECT pog_model_id, pog_lv4loc_id INTO v_model, v_store
      FROM tsydata.pogmaster WHERE pog_master_id = p_pog_master_id;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    RETURN QUERY
        SELECT l.merch_id, l.merch_level FROM tsydata.lv7loc l
         WHERE l.lv7loc_id = v_model AND l.merch_id IS NOT NULL AND l.merch_level IS NOT NULL
        UNION
        SELECT a.merch_id, a.merch_level FROM tsydata.auto_results a
         WHERE a.lv4loc_id = v_store AND a.lv7loc_id = v_model
           AND a.merch_id IS NOT NULL AND a.merch_level IS NOT NULL;
END $$;

-- {call tsydata.p_version_copy_pog(job)}: a new version of every planogram of the job
-- (t_pogs_to_copy) and a copy of every assignment of the job (t_assignments_to_copy) on the
-- new version, from its effective date; the new ids are written back into both tables.
CREATE FUNCTION tsydata.p_version_copy_pog(p_job_id numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    r record;
    v_new integer;
    v_master integer;
    v_version integer;
BEGIN
    FOR r IN SELECT lv7loc_id FROM tsydata.t_pogs_to_copy
              WHERE job_id = p_job_id AND new_lv7loc_id IS NULL ORDER BY lv7loc_id LOOP
        SELECT coalesce(max(l.version_id), 0) + 1 INTO v_version
          FROM tsydata.lv7loc l, tsydata.lv7loc s
         WHERE s.lv7loc_id = r.lv7loc_id AND l.lv7loc_userid = s.lv7loc_userid;
        v_new := tsydata.copy_section(r.lv7loc_id, jsonb_build_object('version_id', v_version));
        UPDATE tsydata.t_pogs_to_copy SET new_lv7loc_id = v_new
         WHERE job_id = p_job_id AND lv7loc_id = r.lv7loc_id;
    END LOOP;

    FOR r IN SELECT a.pog_master_id, a.lv7loc_id, a.effective_date,
                    coalesce(p.new_lv7loc_id, a.lv7loc_id) AS target
               FROM tsydata.t_assignments_to_copy a
               LEFT JOIN tsydata.t_pogs_to_copy p
                 ON p.job_id = a.job_id AND p.lv7loc_id = a.lv7loc_id
              WHERE a.job_id = p_job_id AND a.new_pog_master_id IS NULL
              ORDER BY a.pog_master_id LOOP
        v_master := tsyapp.next_key(23, 0, 1);
        INSERT INTO tsydata.pogmaster
            (pog_master_id, pog_model_id, pog_userid, lv7_version_id, live_lv7loc_id,
             pog_lv4loc_id, pog_planned_start, pog_actual_start, pog_end_date,
             approval_status, pog_mvmt_applied, appr_exception, auto_approved)
        SELECT v_master, r.target, m.pog_userid, l.version_id, m.live_lv7loc_id,
               m.pog_lv4loc_id, coalesce(r.effective_date, m.pog_planned_start), NULL, NULL,
               0, 0, 0, 0
          FROM tsydata.pogmaster m, tsydata.lv7loc l
         WHERE m.pog_master_id = r.pog_master_id AND l.lv7loc_id = r.target;
        IF NOT FOUND THEN
            CONTINUE;
        END IF;
        -- the copied assignment takes over from its effective date
        UPDATE tsydata.pogmaster SET pog_end_date = r.effective_date
         WHERE pog_master_id = r.pog_master_id AND r.effective_date IS NOT NULL
           AND (pog_end_date IS NULL OR pog_end_date > r.effective_date);
        UPDATE tsydata.t_assignments_to_copy
           SET new_pog_master_id = v_master, new_lv7loc_id = r.target
         WHERE job_id = p_job_id AND pog_master_id = r.pog_master_id;
    END LOOP;
END $$;

-- {call tsydata.p_pog_analyzer(planogram)}: rebuilds the planogram's location-roll rows of
-- products, sub-fixtures and fixtures (facings, units and linear space per section).
CREATE FUNCTION tsydata.p_pog_analyzer(p_section numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM tsydata.lv10roll WHERE lv7loc_id = p_section;
    INSERT INTO tsydata.lv10roll (concat_id, lv7loc_id, lv10mast_id, facings, units, linear_meters)
    SELECT p.lv10mast_id || '-' || p_section::integer, p_section, p.lv10mast_id,
           sum(p.facings_wide * p.facings_high * p.facings_deep),
           sum(p.facings_wide * p.facings_high * p.facings_deep),
           sum(p.facings_wide * coalesce(nullif(p.width, 0), m.width, 0))
      FROM tsydata.lv10loc p JOIN tsydata.lv10mast m ON m.lv10mast_id = p.lv10mast_id
     WHERE p.lv7loc_id = p_section AND p.placed = 1
     GROUP BY p.lv10mast_id;

    DELETE FROM tsydata.lv9roll WHERE lv7loc_id = p_section;
    INSERT INTO tsydata.lv9roll (concat_id, lv7loc_id, lv9mast_id, facings, units, linear_meters)
    SELECT s.lv9loc_id || '-' || p_section::integer, p_section, min(s.lv9mast_id),
           coalesce(sum(p.facings_wide * p.facings_high * p.facings_deep), 0),
           coalesce(sum(p.facings_wide * p.facings_high * p.facings_deep), 0), min(s.width)
      FROM tsydata.lv9loc s LEFT JOIN tsydata.lv10loc p ON p.lv9loc_id = s.lv9loc_id AND p.placed = 1
     WHERE s.lv7loc_id = p_section
     GROUP BY s.lv9loc_id;

    DELETE FROM tsydata.lv8roll WHERE lv7loc_id = p_section;
    INSERT INTO tsydata.lv8roll (concat_id, lv7loc_id, lv8mast_id, facings, units, linear_meters)
    SELECT f.lv8loc_id || '-' || p_section::integer, p_section, min(f.lv8mast_id),
           coalesce(sum(p.facings_wide * p.facings_high * p.facings_deep), 0),
           coalesce(sum(p.facings_wide * p.facings_high * p.facings_deep), 0), min(f.width)
      FROM tsydata.lv8loc f LEFT JOIN tsydata.lv10loc p ON p.lv8loc_id = f.lv8loc_id AND p.placed = 1
     WHERE f.lv7loc_id = p_section
     GROUP BY f.lv8loc_id;
END $$;

-- {?=call tsydata.p_copy_fixture_pog_online(section, fixture type)}: replaces the fixtures
-- of the section by those of the fixture-type planogram; products stay in the section,
-- unplaced. Sets the section's fixture type and its count of shelves (auto_used_shelves).
-- Returns 0 when done, 1 when the type or its planogram is unknown, 2 when the section is.
CREATE FUNCTION tsydata.p_copy_fixture_pog_online(p_section numeric, p_fixture_type numeric)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_source integer;
    v_id integer;
    v_map8 jsonb := '{}';
    r record;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM tsydata.lv7loc WHERE lv7loc_id = p_section) THEN
        RETURN 2;
    END IF;
    SELECT t.lv7loc_id INTO v_source FROM tsydata.fixture_type_lkup t
     WHERE t.fixture_type_id = p_fixture_type;
    IF v_source IS NULL OR NOT EXISTS (SELECT 1 FROM tsydata.lv7loc WHERE lv7loc_id = v_source) THEN
        RETURN 1;
    END IF;
    UPDATE tsydata.lv10loc SET lv8loc_id = NULL, lv9loc_id = NULL, placed = 0, status = 5
     WHERE lv7loc_id = p_section;
    DELETE FROM tsydata.lv9loc WHERE lv7loc_id = p_section;
    DELETE FROM tsydata.lv8loc WHERE lv7loc_id = p_section;
    FOR r IN SELECT * FROM tsydata.lv8loc WHERE lv7loc_id = v_source ORDER BY lv8loc_id LOOP
        v_id := tsyapp.next_key(16, 0, 1);
        v_map8 := v_map8 || jsonb_build_object(r.lv8loc_id::text, v_id);
        INSERT INTO tsydata.lv8loc
        SELECT (jsonb_populate_record(NULL::tsydata.lv8loc,
                to_jsonb(r) || jsonb_build_object('lv8loc_id', v_id, 'lv7loc_id', p_section))).*;
    END LOOP;
    FOR r IN SELECT * FROM tsydata.lv9loc WHERE lv7loc_id = v_source ORDER BY lv9loc_id LOOP
        INSERT INTO tsydata.lv9loc
        SELECT (jsonb_populate_record(NULL::tsydata.lv9loc,
                to_jsonb(r) || jsonb_build_object('lv9loc_id', tsyapp.next_key(18, 0, 1),
                    'lv7loc_id', p_section, 'lv8loc_id', (v_map8 ->> r.lv8loc_id::text)::integer))).*;
    END LOOP;
    UPDATE tsydata.lv7loc
       SET fixture_type_id = p_fixture_type,
           auto_used_shelves = (SELECT count(*) FROM tsydata.lv9loc
                                 WHERE lv7loc_id = p_section AND phys_type = 2),
           last_update = localtimestamp(0)
     WHERE lv7loc_id = p_section;
    RETURN 0;
END $$;

-- {call tsydata.p_unassemble_comp(composite)}: takes a composite planogram apart: the map of
-- its stitched shelves goes, and a composite section (record type 'C' or 'D') goes with
-- everything in it. Other sections only lose their shelf map.
CREATE FUNCTION tsydata.p_unassemble_comp(p_section numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM tsydata.composite_shelf_map WHERE lv7loc_id = p_section;
    IF EXISTS (SELECT 1 FROM tsydata.lv7loc
                WHERE lv7loc_id = p_section AND record_type IN ('C', 'D')) THEN
        PERFORM tsydata.delete_section(p_section::integer);
    END IF;
END $$;

-- The two-argument form: (section, 1) does the same; (section, 0) keeps the composite
-- section and only forgets its shelf map.
CREATE FUNCTION tsydata.p_unassemble_comp(p_section numeric, p_remove numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF coalesce(p_remove, 1) <> 0 THEN
        PERFORM tsydata.p_unassemble_comp(p_section);
    ELSE
        DELETE FROM tsydata.composite_shelf_map WHERE lv7loc_id = p_section;
    END IF;
END $$;

-- {call tsydata.p_flag_changed_plans(from, to, status, location level, location id)}: marks
-- for re-planning (auto_dirty_flag 1) the live planograms under the location that changed
-- between the two dates ("YYYY-MM-DD", both included); a status below 0 takes every status.
CREATE FUNCTION tsydata.p_flag_changed_plans(p_from varchar, p_to varchar, p_status numeric,
                                             p_loc_level numeric, p_loc_id numeric)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_from date := trim(p_from)::date;
    v_to date := trim(p_to)::date;
BEGIN
    IF p_loc_level IS NULL OR p_loc_level NOT BETWEEN 1 AND 7 THEN
        RAISE EXCEPTION 'location level % is not a level from 1 to 7', p_loc_level;
    END IF;
    EXECUTE format(
        'UPDATE tsydata.lv7loc SET auto_dirty_flag = 1
          WHERE record_type = ''L'' AND lv%sloc_id = $1
            AND last_update >= $2 AND last_update < $3 + 1
            AND ($4 < 0 OR pog_status = $4)', p_loc_level::integer)
    USING p_loc_id::integer, v_from, v_to, p_status::integer;
END $$;
