-- Batch runners that wait for work listen on the channel oxel_distribution. A batch request
-- that starts waiting (code 501, status 3) and the store jobs a runner writes when it takes a
-- request up wake them, whoever writes the rows; the notice goes out when the writer commits.
CREATE FUNCTION tsydata.notify_distribution() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pg_notify('oxel_distribution', TG_TABLE_NAME);
    RETURN NULL;
END $$;

CREATE TRIGGER request_waits AFTER INSERT OR UPDATE OF status ON tsydata.request
    FOR EACH ROW WHEN (NEW.code = 501 AND NEW.status = 3)
    EXECUTE FUNCTION tsydata.notify_distribution();

CREATE TRIGGER store_jobs_written AFTER INSERT ON tsydata.distrib_store_job
    FOR EACH STATEMENT EXECUTE FUNCTION tsydata.notify_distribution();
