-- Assortment plans: building master-assortment SKUs, copying and aggregating assortments.

-- The products of an assortment's categories (spx_cat rows in scope): a category of level 1
-- is the product's division, of level L > 1 its tree id of that level.
CREATE FUNCTION tsydata.assortment_products(p_assortment integer)
RETURNS TABLE (lv10mast_id integer)
LANGUAGE plpgsql AS $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT DISTINCT category_level, ctree_id FROM tsydata.spx_cat
              WHERE assortment_id = p_assortment AND cat_status = 1
                AND category_level BETWEEN 1 AND 10 LOOP
        RETURN QUERY EXECUTE format(
            'SELECT m.lv10mast_id FROM tsydata.lv10mast m WHERE m.%I = $1',
            CASE r.category_level WHEN 1 THEN 'lv1cmast_id'
                 ELSE 'lv' || r.category_level || 'ctree_id' END)
        USING r.ctree_id;
    END LOOP;
END $$;

-- Builds the master-assortment SKUs of an assortment. Softline plans take one SKU per
-- merchandise row of a product (lv10merch), hardline plans one per product.
-- Options: 1 generate all (rows of products no longer in scope go), 3 add the rows of new
-- products only, 4 as 3 and also recount the sub-assortment stores, 5 remove the master and
-- sub-assortment rows (the plan type changed).
CREATE FUNCTION tsydata.build_assortment_skus(p_assortment integer, p_option integer, p_soft boolean)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_start date;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM tsydata.lv9spx_mast WHERE assortment_id = p_assortment) THEN
        RAISE EXCEPTION 'assortment % does not exist', p_assortment;
    END IF;
    IF p_option NOT IN (1, 3, 4, 5) THEN
        RAISE EXCEPTION 'option % is not 1, 3, 4 or 5', p_option;
    END IF;
    IF p_option = 5 THEN
        DELETE FROM tsydata.lv10spx_subsku WHERE lv10spx_sku_id IN
            (SELECT lv10spx_sku_id FROM tsydata.lv10spx_sku WHERE assortment_id = p_assortment);
        DELETE FROM tsydata.lv10spx_sku WHERE assortment_id = p_assortment;
        RETURN;
    END IF;
    CREATE TEMP TABLE IF NOT EXISTS scope_products (lv10mast_id integer) ON COMMIT DROP;
    TRUNCATE scope_products;
    INSERT INTO scope_products SELECT DISTINCT a.lv10mast_id FROM tsydata.assortment_products(p_assortment) a;
    IF p_option = 1 THEN
        DELETE FROM tsydata.lv10spx_subsku WHERE lv10spx_sku_id IN
            (SELECT s.lv10spx_sku_id FROM tsydata.lv10spx_sku s
              WHERE s.assortment_id = p_assortment
                AND s.lv10mast_id NOT IN (SELECT lv10mast_id FROM scope_products));
        DELETE FROM tsydata.lv10spx_sku s WHERE s.assortment_id = p_assortment
           AND s.lv10mast_id NOT IN (SELECT lv10mast_id FROM scope_products);
    END IF;
    SELECT min(p.period_start_date) INTO v_start
      FROM tsydata.spx_periods s JOIN tsyapp.period_lkup p ON p.period_lkup_id = s.period_lkup_id
     WHERE s.assortment_id = p_assortment AND s.record_type = 'P';
    IF p_soft THEN
        INSERT INTO tsydata.lv10spx_sku (lv10spx_sku_id, assortment_id, lv10mast_id, lv10merch_id,
                                         cost, retail, master_flag, first_period_start)
        SELECT tsyapp.next_key(115, 0, 1), p_assortment, m.lv10mast_id, d.lv10merch_id,
               m.cost, m.price, 1, v_start
          FROM scope_products s
          JOIN tsydata.lv10mast m ON m.lv10mast_id = s.lv10mast_id
          JOIN tsydata.lv10merch d ON d.lv10mast_id = m.lv10mast_id
         WHERE NOT EXISTS (SELECT 1 FROM tsydata.lv10spx_sku k
                            WHERE k.assortment_id = p_assortment AND k.lv10merch_id = d.lv10merch_id);
    ELSE
        INSERT INTO tsydata.lv10spx_sku (lv10spx_sku_id, assortment_id, lv10mast_id, lv10merch_id,
                                         cost, retail, master_flag, first_period_start)
        SELECT tsyapp.next_key(115, 0, 1), p_assortment, m.lv10mast_id,
               (SELECT min(d.lv10merch_id) FROM tsydata.lv10merch d WHERE d.lv10mast_id = m.lv10mast_id),
               m.cost, m.price, 1, v_start
          FROM scope_products s JOIN tsydata.lv10mast m ON m.lv10mast_id = s.lv10mast_id
         WHERE NOT EXISTS (SELECT 1 FROM tsydata.lv10spx_sku k
                            WHERE k.assortment_id = p_assortment AND k.lv10mast_id = m.lv10mast_id);
    END IF;
    IF p_option = 4 THEN
        UPDATE tsydata.lv10spx_mast x
           SET store_count = (SELECT count(*) FROM tsydata.lv10spx_store t
                               WHERE t.spx_mast_id = x.spx_mast_id AND t.included = 1)
         WHERE x.assortment_id = p_assortment;
    END IF;
    UPDATE tsydata.lv9spx_mast SET last_update = localtimestamp(0) WHERE assortment_id = p_assortment;
END $$;

-- { CALL tsydata.p_lv10spx_sku_soft(assortment, option) }
CREATE FUNCTION tsydata.p_lv10spx_sku_soft(p_assortment numeric, p_option numeric) RETURNS void
LANGUAGE sql AS $$ SELECT tsydata.build_assortment_skus(p_assortment::integer, p_option::integer, true) $$;

-- { CALL tsydata.p_lv10spx_sku_hard(assortment, option) }
CREATE FUNCTION tsydata.p_lv10spx_sku_hard(p_assortment numeric, p_option numeric) RETURNS void
LANGUAGE sql AS $$ SELECT tsydata.build_assortment_skus(p_assortment::integer, p_option::integer, false) $$;

-- { CALL tsydata.p_copy_assortment(new, source) }: copies the rows of an assortment (scope,
-- groups, sub-assortments, SKUs, sub-assortment SKUs and stores) to a new header that the
-- caller has already inserted.
CREATE FUNCTION tsydata.p_copy_assortment(p_new numeric, p_source numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_new integer := p_new;
    v_source integer := p_source;
    v_mast jsonb := '{}';
    v_sku jsonb := '{}';
    v_id integer;
    r record;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM tsydata.lv9spx_mast WHERE assortment_id = v_new) THEN
        RAISE EXCEPTION 'assortment % does not exist', v_new;
    END IF;
    INSERT INTO tsydata.spx_cat (spx_cat_id, assortment_id, category_level, ctree_id, cat_status,
                                 target_sales, target_units, target_margin)
    SELECT tsyapp.next_key(131, 0, 1), v_new, category_level, ctree_id, cat_status,
           target_sales, target_units, target_margin
      FROM tsydata.spx_cat WHERE assortment_id = v_source ORDER BY spx_cat_id;
    INSERT INTO tsydata.spx_location (spx_location_id, assortment_id, loc_id, loc_level)
    SELECT tsyapp.next_key(132, 0, 1), v_new, loc_id, loc_level
      FROM tsydata.spx_location WHERE assortment_id = v_source ORDER BY spx_location_id;
    INSERT INTO tsydata.spx_periods (spx_periods_id, assortment_id, period_lkup_id, record_type)
    SELECT tsyapp.next_key(133, 0, 1), v_new, period_lkup_id, record_type
      FROM tsydata.spx_periods WHERE assortment_id = v_source ORDER BY spx_periods_id;
    INSERT INTO tsydata.spx_groups (spx_groups_id, assortment_id, axis, group_no, name,
                                    pct_threshold, max_value)
    SELECT tsyapp.next_key(134, 0, 1), v_new, axis, group_no, name, pct_threshold, max_value
      FROM tsydata.spx_groups WHERE assortment_id = v_source ORDER BY spx_groups_id;

    FOR r IN SELECT * FROM tsydata.lv10spx_mast WHERE assortment_id = v_source ORDER BY spx_mast_id LOOP
        v_id := tsyapp.next_key(124, 0, 1);
        v_mast := v_mast || jsonb_build_object(r.spx_mast_id::text, v_id);
        INSERT INTO tsydata.lv10spx_mast (spx_mast_id, name, assortment_id, store_count, loc_color, allocation)
        VALUES (v_id, r.name, v_new, r.store_count, r.loc_color, r.allocation);
    END LOOP;
    FOR r IN SELECT * FROM tsydata.lv10spx_sku WHERE assortment_id = v_source ORDER BY lv10spx_sku_id LOOP
        v_id := tsyapp.next_key(115, 0, 1);
        v_sku := v_sku || jsonb_build_object(r.lv10spx_sku_id::text, v_id);
        INSERT INTO tsydata.lv10spx_sku
        SELECT (jsonb_populate_record(NULL::tsydata.lv10spx_sku,
                to_jsonb(r) || jsonb_build_object('lv10spx_sku_id', v_id, 'assortment_id', v_new))).*;
    END LOOP;
    FOR r IN SELECT u.* FROM tsydata.lv10spx_subsku u
               JOIN tsydata.lv10spx_sku s ON s.lv10spx_sku_id = u.lv10spx_sku_id
              WHERE s.assortment_id = v_source ORDER BY u.lv10spx_subsku_id LOOP
        INSERT INTO tsydata.lv10spx_subsku
        SELECT (jsonb_populate_record(NULL::tsydata.lv10spx_subsku,
                to_jsonb(r) || jsonb_build_object(
                    'lv10spx_subsku_id', tsyapp.next_key(125, 0, 1),
                    'lv10spx_sku_id', (v_sku ->> r.lv10spx_sku_id::text)::integer,
                    'spx_mast_id', (v_mast ->> r.spx_mast_id::text)::integer))).*;
    END LOOP;
    FOR r IN SELECT * FROM tsydata.lv10spx_store WHERE assortment_id = v_source ORDER BY lv10spx_store_id LOOP
        INSERT INTO tsydata.lv10spx_store
        SELECT (jsonb_populate_record(NULL::tsydata.lv10spx_store,
                to_jsonb(r) || jsonb_build_object(
                    'lv10spx_store_id', tsyapp.next_key(126, 0, 1), 'assortment_id', v_new,
                    'spx_mast_id', (v_mast ->> r.spx_mast_id::text)::integer))).*;
    END LOOP;
END $$;

-- {CALL tsydata.p_aggregate_assortment(store, merch id, merch level, batch, out assortment,
-- out store assortment)}: one aggregated assortment (aggregate_flag 1) holding every SKU of
-- the component assortments of the batch (agg_assortment_list), with one store assortment
-- for the store that includes them all.
CREATE FUNCTION tsydata.p_aggregate_assortment(p_store numeric, p_merch_id numeric,
                                               p_merch_level numeric, p_session numeric,
                                               OUT p_assortment_id numeric, OUT p_spx_mast_id numeric)
LANGUAGE plpgsql AS $$
DECLARE
    v_assortment integer;
    v_mast integer;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM tsydata.agg_assortment_list WHERE session_id = p_session) THEN
        RAISE EXCEPTION 'no assortments to aggregate in batch %', p_session;
    END IF;
    v_assortment := tsyapp.next_key(121, 0, 1);
    INSERT INTO tsydata.lv9spx_mast (assortment_id, assort_user_id, assort_name, version_id,
                                     spx_status, aggregate_flag, merch_id, merch_level, lv4loc_id,
                                     last_update)
    VALUES (v_assortment, 'AGG' || v_assortment, 'Aggregate of batch ' || p_session::integer, 0,
            'A', 1, p_merch_id, p_merch_level, p_store, localtimestamp(0));
    INSERT INTO tsydata.lv10spx_sku (lv10spx_sku_id, assortment_id, lv10mast_id, lv10merch_id,
                                     cost, retail, master_flag)
    SELECT tsyapp.next_key(115, 0, 1), v_assortment, k.lv10mast_id, min(k.lv10merch_id),
           min(k.cost), min(k.retail), 1
      FROM tsydata.lv10spx_sku k
     WHERE k.assortment_id IN (SELECT assortment_id FROM tsydata.agg_assortment_list
                                WHERE session_id = p_session)
     GROUP BY k.lv10mast_id;
    v_mast := tsyapp.next_key(124, 0, 1);
    INSERT INTO tsydata.lv10spx_mast (spx_mast_id, name, assortment_id, store_count)
    VALUES (v_mast, 'Store ' || p_store::integer, v_assortment, 1);
    INSERT INTO tsydata.lv10spx_store (lv10spx_store_id, spx_mast_id, lv4loc_id, assortment_id, included)
    VALUES (tsyapp.next_key(126, 0, 1), v_mast, p_store, v_assortment, 1);
    INSERT INTO tsydata.lv10spx_subsku (lv10spx_subsku_id, lv10mast_id, lv10spx_sku_id, spx_mast_id, included)
    SELECT tsyapp.next_key(125, 0, 1), k.lv10mast_id, k.lv10spx_sku_id, v_mast, 1
      FROM tsydata.lv10spx_sku k WHERE k.assortment_id = v_assortment;
    p_assortment_id := v_assortment;
    p_spx_mast_id := v_mast;
END $$;
