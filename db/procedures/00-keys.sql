-- Key generation. One counter per (key, group) in tsyapp.key_counter. The first use of a
-- counter starts it above every id already in the columns tsyapp.key_source names for it, so
-- ids loaded by other means are never handed out again. Two sessions asking at once are
-- serialised on the counter row and never get the same id.
--
-- Which counter a request (key, group) counts under:
-- - a code of key_source (160, 0; 1, 3000; 1006, 1 ...) and any (key, 0): (key, group) itself,
--   so (table number, 0) is the counter of that table;
-- - any other (level, kind): the counter (table number, 0) of the table of that level whose
--   entity the kind names. A kind of one bit is the entity bit (7, 2; 23, 4096; 10, 0x100000);
--   the others are the generator's own kinds: 3 marketing (0x4), 11 history (0x400), 12 plan
--   (0x800), 13 product merchandise (0x800000). The system passes both 4 and 3 for the
--   marketing row, and 13 for the merchandise row, whose bit no ordinal gives.
-- So the id generator's forms that name one table by level, kind or number share its counter.

-- Codes of the three-argument form and the tables they hand out ids for.
INSERT INTO tsyapp.key_source VALUES
    (1, 3000, 'tsydata.pm_job_item', 'pm_job_item_id'),
    (2, 3000, 'tsydata.pm_assignment', 'pm_assignment_id'),
    (3, 3000, 'tsydata.pm_product', 'pm_product_id'),
    (4, 3000, 'tsyapp.printpanes', 'printpanes_id'),
    (160, 0, 'tsydata.pm_job', 'pm_job_id'),
    (1006, 1, 'tsyapp.printsets', 'printsets_id'),
    (1006, 2, 'tsyapp.printlvls', 'printlvls_id'),
    (1007, 1, 'tsyapp.bookmark', 'bookmark_id'),
    (1010, 3, 'tsyapp.destination', 'destination_set_id'),
    (1100, 1, 'tsyapp.segmentsets', 'segment_set_id'),
    (1101, 0, 'tsydata.auto_job_defn', 'job_id'),
    (1101, 0, 'tsydata.auto_job', 'job_id'),
    (1102, 0, 'tsydata.auto_job_defn_item', 'job_item_id'),
    (1103, 0, 'tsydata.ga_profile', 'profile_id'),
    (1104, 0, 'tsydata.auto_results', 'auto_results_id'),
    -- The request planograms' key has two columns, so the schema build names no source for
    -- the table's counter: a request list's number counts on from the highest stored.
    (78, 0, 'tsydata.pogitem_pog', 'request_id');

-- The entity bit an id kind names (see above); 0 when it names none.
CREATE FUNCTION tsyapp.key_kind_entity(p_kind bigint) RETURNS bigint
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE
        WHEN p_kind = 3 THEN 4
        WHEN p_kind = 11 THEN 1024
        WHEN p_kind = 12 THEN 2048
        WHEN p_kind = 13 THEN 8388608
        WHEN p_kind > 0 AND p_kind < 4294967296 AND (p_kind & (p_kind - 1)) = 0 THEN p_kind
        ELSE 0
    END
$$;

-- The counter (key, group) that a request counts under (see above).
CREATE FUNCTION tsyapp.key_counter_of(p_key bigint, p_group bigint, OUT o_key bigint, OUT o_group bigint)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_entity bigint := tsyapp.key_kind_entity(p_group);
BEGIN
    o_key := p_key;
    o_group := p_group;
    IF p_group = 0 OR EXISTS (SELECT 1 FROM tsyapp.key_source WHERE key_no = p_key AND key_group = p_group) THEN
        RETURN;
    END IF;
    SELECT table_no INTO o_key FROM tsyapp.map_tables
     WHERE level = p_key AND entity = v_entity AND v_entity <> 0
     ORDER BY map_order, table_no LIMIT 1;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'next key: no table of level % and kind % to count keys for', p_key, p_group;
    END IF;
    o_group := 0;
END $$;

-- The first of p_count consecutive new ids of a counter.
CREATE FUNCTION tsyapp.next_key(p_key bigint, p_group bigint, p_count bigint DEFAULT 1)
RETURNS bigint
LANGUAGE plpgsql AS $$
DECLARE
    v_last bigint;
    v_start bigint := 0;
    v_max bigint;
    r record;
BEGIN
    IF p_key IS NULL OR p_group IS NULL OR p_count IS NULL OR p_count < 1 THEN
        RAISE EXCEPTION 'next key: key %, group %, count % is not a valid request', p_key, p_group, p_count;
    END IF;
    SELECT o_key, o_group INTO p_key, p_group FROM tsyapp.key_counter_of(p_key, p_group);
    UPDATE tsyapp.key_counter SET last_id = last_id + p_count
     WHERE key_no = p_key AND key_group = p_group
    RETURNING last_id INTO v_last;
    IF NOT FOUND THEN
        FOR r IN SELECT table_name, column_name FROM tsyapp.key_source
                  WHERE key_no = p_key AND key_group = p_group LOOP
            EXECUTE format('SELECT max(%I) FROM %s', r.column_name, r.table_name::regclass) INTO v_max;
            v_start := greatest(v_start, coalesce(v_max, 0));
        END LOOP;
        IF p_key = 1006 THEN
            SELECT greatest(v_start, coalesce(max(seq_num), 0)) INTO v_start FROM tsyapp.sequence
             WHERE seq_name = CASE p_group WHEN 1 THEN 'printsets' WHEN 2 THEN 'printlvls' END;
        END IF;
        INSERT INTO tsyapp.key_counter (key_no, key_group, last_id)
        VALUES (p_key, p_group, v_start + p_count)
        ON CONFLICT (key_no, key_group) DO UPDATE SET last_id = tsyapp.key_counter.last_id + p_count
        RETURNING last_id INTO v_last;
    END IF;
    -- Packages and levels are also counted in tsyapp.sequence: keep both equal, making the
    -- row when it is missing.
    IF p_key = 1006 AND p_group IN (1, 2) THEN
        INSERT INTO tsyapp.sequence (seq_name, level_type, entity_type, seq_num)
        VALUES (CASE p_group WHEN 1 THEN 'printsets' ELSE 'printlvls' END, 0, 0, v_last)
        ON CONFLICT (seq_name) DO UPDATE SET seq_num = greatest(tsyapp.sequence.seq_num, EXCLUDED.seq_num);
    END IF;
    RETURN v_last - p_count + 1;
END $$;

-- {call tsyapp.p_get_next_key(key, group, count, out new key, out message)}: the first of
-- count new ids; the message is empty on success.
CREATE FUNCTION tsyapp.p_get_next_key(p_key numeric, p_group numeric, p_count numeric,
                                      OUT p_new_key numeric, OUT p_message varchar)
LANGUAGE plpgsql AS $$
BEGIN
    p_new_key := tsyapp.next_key(p_key::bigint, p_group::bigint, p_count::bigint);
    p_message := '';
END $$;

-- Ids given through tsyapp.sequence ("printsets", "printlvls") move the shared counter on.
CREATE FUNCTION tsyapp.sequence_follow() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    v_group bigint := CASE NEW.seq_name WHEN 'printsets' THEN 1 WHEN 'printlvls' THEN 2 END;
BEGIN
    IF v_group IS NOT NULL THEN
        UPDATE tsyapp.key_counter SET last_id = greatest(last_id, NEW.seq_num)
         WHERE key_no = 1006 AND key_group = v_group;
    END IF;
    RETURN NEW;
END $$;

CREATE TRIGGER sequence_follow AFTER INSERT OR UPDATE ON tsyapp.sequence
    FOR EACH ROW EXECUTE FUNCTION tsyapp.sequence_follow();
