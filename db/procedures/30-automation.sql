-- Automation: modeling instances, BPT validation and ranking, layers, jobs and scorecards.

-- Exec tsydata.p_deleteinstance_mod instance: deletes a modeling instance with its targets,
-- results, recommended facings, BPT maps and composite sections.
CREATE FUNCTION tsydata.p_deleteinstance_mod(p_instance numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT composite_id FROM tsydata.automod_results
              WHERE mod_instance_id = p_instance AND composite_id IS NOT NULL LOOP
        IF EXISTS (SELECT 1 FROM tsydata.lv7loc WHERE lv7loc_id = r.composite_id AND record_type = 'D') THEN
            PERFORM tsydata.delete_section(r.composite_id);
        END IF;
    END LOOP;
    DELETE FROM tsydata.automod_rec_facing WHERE mod_results_id IN
        (SELECT mod_results_id FROM tsydata.automod_results WHERE mod_instance_id = p_instance);
    DELETE FROM tsydata.map_bpt_results WHERE mod_results_id IN
        (SELECT mod_results_id FROM tsydata.automod_results WHERE mod_instance_id = p_instance);
    DELETE FROM tsydata.automod_results WHERE mod_instance_id = p_instance;
    DELETE FROM tsydata.automod_target_pog WHERE mod_instance_id = p_instance;
    DELETE FROM tsydata.automod_instance WHERE mod_instance_id = p_instance;
END $$;

-- Exec tsydata.p_deleteInstance_mod instance, kind: the same; the second argument (the
-- caller passes 0 for instances of type 1 and 1 for type 0) changes nothing in what goes.
CREATE FUNCTION tsydata.p_deleteinstance_mod(p_instance numeric, p_kind numeric) RETURNS void
LANGUAGE sql AS $$ SELECT tsydata.p_deleteinstance_mod(p_instance) $$;

-- { call tsydata.p_CopySection_mod(instance) }: a modeling composite (record type 'D') of
-- each target planogram of the instance, in the store of its section; the results of the
-- instance in that store that have no composite yet get it.
CREATE FUNCTION tsydata.p_copysection_mod(p_instance numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    r record;
    v_new integer;
BEGIN
    FOR r IN SELECT t.section_id, t.target_pog_id, s.lv4loc_id
               FROM tsydata.automod_target_pog t
               JOIN tsydata.lv7loc s ON s.lv7loc_id = t.section_id
              WHERE t.mod_instance_id = p_instance AND t.target_pog_id IS NOT NULL
              ORDER BY t.section_id LOOP
        IF NOT EXISTS (SELECT 1 FROM tsydata.lv7loc WHERE lv7loc_id = r.target_pog_id) THEN
            CONTINUE;
        END IF;
        v_new := tsydata.copy_section(r.target_pog_id,
                     jsonb_build_object('record_type', 'D', 'lv4loc_id', r.lv4loc_id,
                                        'loc_link_id', r.section_id));
        UPDATE tsydata.automod_results SET composite_id = v_new, last_update = localtimestamp(0)
         WHERE mod_instance_id = p_instance AND lv4loc_id = r.lv4loc_id AND composite_id IS NULL;
    END LOOP;
END $$;

-- { call tsydata.p_CalcRecFaces_mod(instance) }: the recommended facings of every product of
-- each result's composite: its facings wide summed over the composite.
CREATE FUNCTION tsydata.p_calcrecfaces_mod(p_instance numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM tsydata.automod_rec_facing WHERE mod_results_id IN
        (SELECT mod_results_id FROM tsydata.automod_results WHERE mod_instance_id = p_instance);
    INSERT INTO tsydata.automod_rec_facing (mod_results_id, lv10mast_id, rec_facings)
    SELECT r.mod_results_id, p.lv10mast_id, sum(p.facings_wide)
      FROM tsydata.automod_results r
      JOIN tsydata.lv10loc p ON p.lv7loc_id = r.composite_id AND p.placed = 1
     WHERE r.mod_instance_id = p_instance
     GROUP BY r.mod_results_id, p.lv10mast_id;
END $$;

-- { ?=CALL tsydata.p_BPT_Validate (section) }: 0 when the section is a valid BPT (a BPT row,
-- a section of record type 'T' with at least one fixture), else 1 no BPT row, 2 no such
-- section, 3 not a BPT section, 4 no fixtures. The BPT row's valid_status follows.
CREATE FUNCTION tsydata.p_bpt_validate(p_section numeric) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_result integer := 0;
    v_type varchar;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM tsydata.bpt_mast WHERE lv7loc_id = p_section) THEN
        RETURN 1;
    END IF;
    SELECT record_type INTO v_type FROM tsydata.lv7loc WHERE lv7loc_id = p_section;
    IF NOT FOUND THEN
        v_result := 2;
    ELSIF v_type IS DISTINCT FROM 'T' THEN
        v_result := 3;
    ELSIF NOT EXISTS (SELECT 1 FROM tsydata.lv8loc WHERE lv7loc_id = p_section) THEN
        v_result := 4;
    END IF;
    UPDATE tsydata.bpt_mast SET valid_status = CASE WHEN v_result = 0 THEN 1 ELSE 0 END
     WHERE lv7loc_id = p_section;
    RETURN v_result;
END $$;

-- {call tsydata.p_bpt_validate_mod(bpt, member merch, layer, store, combination merch, merch
-- level, assortment, out rank)}: -1 when the BPT is missing, inactive, of other merchandise
-- or, being the combination's, of another level; else a rank (higher suits better): 1 for a BPT of the combination's
-- merchandise, +2 when its location is the store itself (a store of -1 asks for a
-- location-independent BPT, which ranks 1), +1 when its section is on the given layer.
CREATE FUNCTION tsydata.p_bpt_validate_mod(p_bpt numeric, p_member_merch numeric, p_layer numeric,
                                           p_store numeric, p_combination_merch numeric,
                                           p_merch_level numeric, p_assortment numeric,
                                           OUT p_rank numeric)
LANGUAGE plpgsql AS $$
DECLARE
    b record;
    v_layer integer;
BEGIN
    p_rank := -1;
    SELECT * INTO b FROM tsydata.bpt_mast WHERE lv7loc_id = p_bpt;
    IF NOT FOUND OR coalesce(b.active_status, 0) <> 1 THEN
        RETURN;
    END IF;
    IF b.merch_id IS DISTINCT FROM p_combination_merch::integer
       AND b.merch_id IS DISTINCT FROM p_member_merch::integer THEN
        RETURN;
    END IF;
    -- The level is the combination's own only for a BPT of its merchandise: an aggregate
    -- row's member BPTs are of the lowest level, below the row's.
    IF b.merch_id IS NOT DISTINCT FROM p_combination_merch::integer AND b.merch_level IS NOT NULL
       AND p_merch_level IS NOT NULL AND b.merch_level <> p_merch_level THEN
        RETURN;
    END IF;
    p_rank := 1;
    IF p_store <> -1 AND b.location_level = 4 AND b.location_id = p_store THEN
        p_rank := p_rank + 2;
    END IF;
    SELECT layer INTO v_layer FROM tsydata.lv7loc WHERE lv7loc_id = p_bpt;
    IF v_layer = p_layer THEN
        p_rank := p_rank + 1;
    END IF;
END $$;

-- {call tsydata.p_copy_layer(source layer, target layer, target time)}: copies the sections
-- of a multi-layer plan on the source layer, with their contents, onto the target layer;
-- the target layer takes the time id.
CREATE FUNCTION tsydata.p_copy_layer(p_source numeric, p_target numeric, p_time numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    r record;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM tsyapp.layer_lkup WHERE layer_id = p_target) THEN
        RAISE EXCEPTION 'layer % does not exist', p_target;
    END IF;
    FOR r IN SELECT lv7loc_id FROM tsydata.lv7loc
              WHERE layer = p_source AND record_type IN ('L', 'M') ORDER BY lv7loc_id LOOP
        PERFORM tsydata.copy_section(r.lv7loc_id, jsonb_build_object('layer', p_target::integer));
    END LOOP;
    UPDATE tsyapp.layer_lkup SET time_id = p_time WHERE layer_id = p_target;
END $$;

-- { ? = CALL tsydata.p_auto_parser (job, priority) }: queues a submitted job: one item per store
-- under each location node of the definition and merchandise node, and the job's submission
-- row still in status 0 (submitted) becomes queued (1) with the number of items to plan; a job
-- with no such row gets a new one. Returns the number of items.
CREATE FUNCTION tsydata.p_auto_parser(p_job numeric, p_priority numeric) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_count integer;
    r record;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM tsydata.auto_job_defn WHERE job_id = p_job) THEN
        RAISE EXCEPTION 'automation job % is not defined', p_job;
    END IF;
    DELETE FROM tsydata.auto_job_item WHERE job_id = p_job;
    FOR r IN SELECT DISTINCT loc_id, loc_level, merch_id, merch_level
               FROM tsydata.auto_job_defn_item WHERE job_id = p_job LOOP
        IF r.loc_level BETWEEN 1 AND 3 THEN
            EXECUTE format(
                'INSERT INTO tsydata.auto_job_item (job_id, lv4loc_id, ctree_id, merch_level, status_id)
                 SELECT $1, s.lv4loc_id, $2, $3, 0 FROM tsydata.lv4loc s WHERE s.lv%sloc_id = $4
                 ON CONFLICT DO NOTHING', r.loc_level)
            USING p_job::integer, r.merch_id, r.merch_level, r.loc_id;
        ELSIF r.loc_level = 4 THEN
            INSERT INTO tsydata.auto_job_item (job_id, lv4loc_id, ctree_id, merch_level, status_id)
            VALUES (p_job, r.loc_id, r.merch_id, r.merch_level, 0) ON CONFLICT DO NOTHING;
        END IF;
    END LOOP;
    SELECT count(*) INTO v_count FROM tsydata.auto_job_item WHERE job_id = p_job;
    UPDATE tsydata.auto_job
       SET job_priority = p_priority, status_id = 1, last_update = localtimestamp(0),
           plans_processed = 0, total_plans = v_count, plans_successful = 0, end_time = NULL
     WHERE job_id = p_job AND status_id = 0;
    IF NOT FOUND THEN
        INSERT INTO tsydata.auto_job (job_id, job_name, job_priority, start_time, status_id,
                                      last_update, plans_processed, total_plans, plans_successful)
        SELECT job_id, job_name, p_priority, localtimestamp(0), 1, localtimestamp(0), 0, v_count, 0
          FROM tsydata.auto_job_defn WHERE job_id = p_job;
    END IF;
    RETURN v_count;
END $$;

-- {call tsydata.p_auto_clear_job(job)}: clears a cancelled job: its items go, and its cancelled
-- submissions are ended. The states of its rows stay as the caller set them.
CREATE FUNCTION tsydata.p_auto_clear_job(p_job numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM tsydata.auto_job_item WHERE job_id = p_job;
    UPDATE tsydata.auto_job SET end_time = localtimestamp(0), last_update = localtimestamp(0)
     WHERE job_id = p_job AND status_id = 6 AND end_time IS NULL;
END $$;

-- { ?=CALL tsydata.p_DeleteScorecards (scorecard) }: removes a scorecard with its steps,
-- constraints, objectives, mutations and values. Returns 0.
CREATE FUNCTION tsydata.p_deletescorecards(p_scorecard numeric) RETURNS integer
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM tsydata.sc_profile_step WHERE scorecard_id = p_scorecard;
    DELETE FROM tsydata.sc_constraint_item WHERE scorecard_id = p_scorecard;
    DELETE FROM tsydata.sc_objective_item WHERE scorecard_id = p_scorecard;
    DELETE FROM tsydata.sc_mutation_item WHERE scorecard_id = p_scorecard;
    DELETE FROM tsydata.sc_value WHERE scorecard_id = p_scorecard;
    DELETE FROM tsydata.ga_scorecard WHERE scorecard_id = p_scorecard;
    RETURN 0;
END $$;
