-- Sessions as Oracle shows them: v$session, USERENV and ALTER SYSTEM KILL SESSION.
-- Each connection of the program publishes its program, process, operating-system user and
-- workstation in its application name as "program|process|os user|terminal" (a name without
-- "|" is the program alone), or, where that is too short, through zub_registrar_sesion right
-- after it connects; the view joins that with the server's own list of backends.

CREATE TABLE IF NOT EXISTS public.zub_sesiones (
  pid integer NOT NULL,
  backend_start timestamptz NOT NULL,
  program text,
  terminal text,
  osuser text,
  machine text,
  process text,
  PRIMARY KEY (pid, backend_start)
);
REVOKE ALL ON public.zub_sesiones FROM PUBLIC;

-- serial# tells a session from a later one that got the same process id.
CREATE OR REPLACE FUNCTION public.zub_serial(p_backend_start timestamptz) RETURNS bigint
LANGUAGE sql IMMUTABLE AS $$
  SELECT (floor(extract(epoch FROM p_backend_start) * 1000)::bigint % 2147483647)
$$;

CREATE OR REPLACE FUNCTION public.zub_registrar_sesion(p_program text, p_terminal text, p_osuser text,
                                                       p_machine text, p_process text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  v_start timestamptz;
BEGIN
  SELECT a.backend_start INTO v_start FROM pg_stat_activity a WHERE a.pid = pg_backend_pid();
  -- Rows of sessions that are gone are of no use to anybody.
  DELETE FROM public.zub_sesiones s
   WHERE NOT EXISTS (SELECT 1 FROM pg_stat_activity a WHERE a.pid = s.pid AND a.backend_start = s.backend_start);
  INSERT INTO public.zub_sesiones VALUES (pg_backend_pid(), v_start, left(p_program, 64), left(p_terminal, 64),
                                          left(p_osuser, 64), left(p_machine, 64), left(p_process, 24))
  ON CONFLICT (pid, backend_start) DO UPDATE
    SET program = EXCLUDED.program, terminal = EXCLUDED.terminal, osuser = EXCLUDED.osuser,
        machine = EXCLUDED.machine, process = EXCLUDED.process;
END $$;
REVOKE ALL ON FUNCTION public.zub_registrar_sesion(text, text, text, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.zub_registrar_sesion(text, text, text, text, text) TO PUBLIC;

-- Every user sees every session of this database, as the program's session checks need;
-- the server shows other users' backends only to privileged roles, hence SECURITY DEFINER.
CREATE OR REPLACE FUNCTION public.zub_sesiones_activas()
RETURNS TABLE (sid integer, serial bigint, audsid integer, username text, osuser text, machine text,
               terminal text, program text, process text, status text, logon_time timestamp(0), schemaname text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
  SELECT a.pid, public.zub_serial(a.backend_start), a.pid, upper(a.usename::text),
         coalesce(s.osuser, nullif(split_part(a.application_name, '|', 3), '')),
         coalesce(s.machine, a.client_hostname, host(a.client_addr), 'localhost'),
         coalesce(s.terminal, nullif(split_part(a.application_name, '|', 4), ''), a.client_hostname, host(a.client_addr), 'localhost'),
         coalesce(s.program, nullif(split_part(a.application_name, '|', 1), '')),
         coalesce(s.process, CASE WHEN strpos(a.application_name, '|') > 0
                                  THEN nullif(split_part(a.application_name, '|', 2), '') END, a.pid::text),
         CASE WHEN a.state = 'active' THEN 'ACTIVE' ELSE 'INACTIVE' END,
         a.backend_start::timestamp(0), upper(a.usename::text)
    FROM pg_stat_activity a
    LEFT JOIN public.zub_sesiones s ON s.pid = a.pid AND s.backend_start = a.backend_start
   WHERE a.backend_type = 'client backend' AND a.datname = current_database()
$$;

CREATE OR REPLACE VIEW public."v$session" AS
  SELECT sid, serial AS "serial#", audsid, username, osuser, machine, terminal, program, process, status,
         logon_time, schemaname
    FROM public.zub_sesiones_activas();
GRANT SELECT ON public."v$session" TO PUBLIC;

-- USERENV('SESSIONID' | 'TERMINAL' | …). The session id is the one v$session shows as audsid.
CREATE OR REPLACE FUNCTION public.userenv(p_parametro text) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  v_terminal text;
  v_osuser text;
BEGIN
  SELECT s.terminal, s.osuser INTO v_terminal, v_osuser
    FROM public.zub_sesiones_activas() s WHERE s.sid = pg_backend_pid();
  CASE upper(p_parametro)
    WHEN 'SESSIONID' THEN RETURN pg_backend_pid()::text;
    WHEN 'SID' THEN RETURN pg_backend_pid()::text;
    WHEN 'TERMINAL' THEN RETURN coalesce(v_terminal, inet_client_addr()::text, 'localhost');
    WHEN 'HOST' THEN RETURN coalesce(v_terminal, inet_client_addr()::text, 'localhost');
    WHEN 'OS_USER' THEN RETURN v_osuser;
    WHEN 'SESSION_USER' THEN RETURN upper(session_user::text);
    WHEN 'CURRENT_USER' THEN RETURN upper(session_user::text);
    WHEN 'CURRENT_SCHEMA' THEN RETURN upper(current_schema()::text);
    WHEN 'ISDBA' THEN RETURN CASE WHEN (SELECT rolsuper FROM pg_roles WHERE rolname = session_user) THEN 'TRUE' ELSE 'FALSE' END;
    WHEN 'IP_ADDRESS' THEN RETURN host(inet_client_addr());
    WHEN 'LANGUAGE' THEN RETURN 'SPANISH_SPAIN.AL32UTF8';
    WHEN 'LANG' THEN RETURN 'E';
    WHEN 'INSTANCE' THEN RETURN '1';
    WHEN 'DB_NAME' THEN RETURN upper(current_database()::text);
    ELSE
      RAISE EXCEPTION USING ERRCODE = 'OR003', MESSAGE = 'ORA-02003: invalid USERENV parameter';
  END CASE;
END $$;
GRANT EXECUTE ON FUNCTION public.userenv(text) TO PUBLIC;

-- ALTER SYSTEM KILL SESSION 'sid,serial#'. The serial is checked first, so a process id that
-- a newer session reuses is never hit. Terminating takes the server's own privilege
-- (pg_signal_backend, which ALTERAR_SISTEMA carries once enabled), so this runs with the
-- caller's rights.
CREATE OR REPLACE FUNCTION public.zub_kill_session(p_sesion text) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, public AS $$
DECLARE
  v_parts text[];
  v_sid integer;
  v_serial bigint;
BEGIN
  v_parts := regexp_match(coalesce(p_sesion, ''), '^\s*(\d{1,9})\s*,\s*(\d{1,18})\s*(,\s*@?\d+\s*)?$');
  IF v_parts IS NULL THEN
    RAISE EXCEPTION USING ERRCODE = 'OR026', MESSAGE = 'ORA-00026: missing or invalid session ID';
  END IF;
  v_sid := v_parts[1]::integer;
  v_serial := v_parts[2]::bigint;
  IF NOT EXISTS (SELECT 1 FROM public.zub_sesiones_activas() s WHERE s.sid = v_sid AND s.serial = v_serial) THEN
    RAISE EXCEPTION USING ERRCODE = 'OR030', MESSAGE = 'ORA-00030: User session ID does not exist.';
  END IF;
  IF v_sid = pg_backend_pid() THEN
    RAISE EXCEPTION USING ERRCODE = 'OR027', MESSAGE = 'ORA-00027: cannot kill current session';
  END IF;
  BEGIN
    -- Waits until the session is gone, so it no longer shows in v$session afterwards.
    PERFORM pg_terminate_backend(v_sid, 5000);
  EXCEPTION WHEN insufficient_privilege THEN
    RAISE EXCEPTION USING ERRCODE = '42501', MESSAGE = 'ORA-01031: insufficient privileges';
  END;
END $$;
GRANT EXECUTE ON FUNCTION public.zub_kill_session(text) TO PUBLIC;
