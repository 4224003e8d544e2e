-- Helpers that the translated Oracle statements call. They live in public, which every
-- connection's search_path reaches, and the translator names them with their schema.

-- A hierarchical query met a row among its own ancestors (Oracle: ORA-01436).
CREATE OR REPLACE FUNCTION public.zub_connect_by_loop() RETURNS boolean
LANGUAGE plpgsql VOLATILE AS $$
BEGIN
  RAISE EXCEPTION USING ERRCODE = 'OR436', MESSAGE = 'ORA-01436: CONNECT BY loop in user data';
END $$;
GRANT EXECUTE ON FUNCTION public.zub_connect_by_loop() TO PUBLIC;
