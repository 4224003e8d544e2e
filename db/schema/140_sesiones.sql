-- Open sessions of every family user, and the accounts that may end them.
SET search_path = owner_dunel, oracle, pg_catalog, public;

-- The session catalogue in Oracle's shape. The Oracle-compatibility files define the full view;
-- when they have not, this minimal one takes its place. Each connection publishes itself in its
-- application name as "program|process|os user|terminal" (a name without "|" is the program alone).
DO $do$
BEGIN
  IF to_regclass('v$session') IS NULL THEN
    EXECUTE $v$
      CREATE VIEW owner_dunel."v$session" AS
      SELECT a.pid AS sid,
             ((extract(epoch FROM a.backend_start) * 1000)::bigint % 2147483647) AS "serial#",
             a.pid AS audsid,
             upper(a.usename::text) AS username,
             CASE WHEN a.state = 'active' THEN 'ACTIVE' ELSE 'INACTIVE' END AS status,
             nullif(split_part(a.application_name, '|', 3), '') AS osuser,
             CASE WHEN strpos(a.application_name, '|') > 0
                  THEN nullif(split_part(a.application_name, '|', 2), '')
                  ELSE a.pid::text END AS process,
             coalesce(a.client_hostname, host(a.client_addr), 'localhost') AS machine,
             coalesce(nullif(split_part(a.application_name, '|', 4), ''),
                      a.client_hostname, host(a.client_addr), 'localhost') AS terminal,
             nullif(split_part(a.application_name, '|', 1), '') AS program,
             a.backend_start::timestamp(0) AS logon_time
        FROM pg_catalog.pg_stat_activity a
       WHERE a.backend_type = 'client backend'
    $v$;
  END IF;
END
$do$;

-- vis_conecciones: one row per open session of every user, and every family user sees all of them
-- (the monitor marks runs without a session as abnormal; the start-up looks for the user's other
-- sessions). The session catalogue shows other users' sessions only to privileged roles, so the
-- rows come through a function that runs with the owner's rights and hands out nothing beyond
-- these columns (no statement texts). The columns are taken from the session view by name; a
-- session view without Oracle's AUDSID or PROCESS falls back to the session id.
DO $do$
DECLARE
  v_vista regclass := to_regclass('v$session');
  v_cols text[];
  v_sql text;
  FUNCTION_BODY text;
BEGIN
  SELECT array_agg(attname::text) INTO v_cols
    FROM pg_attribute WHERE attrelid = v_vista AND attnum > 0 AND NOT attisdropped;
  FUNCTION_BODY := format(
    'SELECT (%s)::numeric, (%s)::varchar(64), upper(s.username)::varchar(30), (%s)::varchar(64),'
    ' (%s)::varchar(64), (%s)::varchar(64), s.sid::numeric, s."serial#"::numeric FROM %s s'
    ' WHERE s.username IS NOT NULL',
    CASE WHEN 'audsid' = ANY (v_cols) THEN 's.audsid' ELSE 's.sid' END,
    CASE WHEN 'process' = ANY (v_cols) THEN 's.process' ELSE 's.sid' END,
    CASE WHEN 'osuser' = ANY (v_cols) THEN 's.osuser' ELSE 'NULL' END,
    CASE WHEN 'terminal' = ANY (v_cols) THEN 's.terminal'
         WHEN 'machine' = ANY (v_cols) THEN 's.machine' ELSE 'NULL' END,
    CASE WHEN 'program' = ANY (v_cols) THEN 's.program' ELSE 'NULL' END,
    v_vista::text);
  v_sql := format(
    'CREATE FUNCTION owner_dunel.sesiones_abiertas()'
    ' RETURNS TABLE (nro_session numeric, nro_proceso varchar(64), nombre_usuario varchar(30),'
    ' usuario_so varchar(64), terminal varchar(64), programa varchar(64), sid numeric, serial numeric)'
    ' LANGUAGE sql STABLE SECURITY DEFINER SET search_path = owner_dunel, oracle, pg_catalog, public'
    ' AS %L', FUNCTION_BODY);
  EXECUTE v_sql;
END
$do$;

REVOKE EXECUTE ON FUNCTION sesiones_abiertas() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION sesiones_abiertas() TO dunel_usuarios;

CREATE VIEW vis_conecciones AS
  SELECT nro_session, nro_proceso, nombre_usuario, usuario_so, terminal, programa, sid, serial
    FROM sesiones_abiertas();

-- ---------------------------------------------------------------------------------------------
-- Ending sessions. ALTERAR_SISTEMA carries the right to end other users' sessions and to see
-- every session; it is password protected and granted to the verifier account, which has none of
-- its rights until it enables the role (NOINHERIT: the role is not a default role). The verifier
-- logs on only to end sessions. Roles live in the cluster, so they survive reloads of the schema.
DO $do$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'alterar_sistema') THEN
    CREATE ROLE alterar_sistema NOLOGIN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'verificador') THEN
    CREATE ROLE verificador LOGIN NOINHERIT;
  END IF;
END
$do$;
ALTER ROLE alterar_sistema NOLOGIN;
GRANT pg_signal_backend, pg_read_all_stats, dunel_usuarios TO alterar_sistema;
ALTER ROLE verificador LOGIN NOINHERIT PASSWORD 'dompelut';
GRANT alterar_sistema TO verificador;
GRANT USAGE ON SCHEMA owner_dunel TO verificador;

-- Passwords of password-protected roles, as salted digests of the upper-cased password (role
-- passwords are not case sensitive). Only clave_rol_correcta reads them: enabling such a role
-- first asks it, then sets the role.
CREATE TABLE roles_protegidos (
  rol     varchar(30) NOT NULL,
  sal     varchar(32) NOT NULL,
  resumen varchar(64) NOT NULL,
  CONSTRAINT roles_protegidos_pk PRIMARY KEY (rol)
);
REVOKE ALL ON roles_protegidos FROM dunel_usuarios, PUBLIC;

CREATE FUNCTION clave_rol_correcta(p_rol text, p_clave text) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = owner_dunel, pg_catalog
AS $$
  SELECT EXISTS (SELECT 1 FROM roles_protegidos r
                  WHERE r.rol = upper(p_rol) AND p_clave IS NOT NULL
                    AND r.resumen = resumen_clave(r.sal, p_clave))
$$;
-- Every account may ask (the verifier asks before it holds any right); it tells only yes or no.
GRANT EXECUTE ON FUNCTION clave_rol_correcta(text, text) TO PUBLIC;

INSERT INTO roles_protegidos (rol, sal, resumen)
  SELECT 'ALTERAR_SISTEMA', s.sal, resumen_clave(s.sal, 'pumkor')
    FROM (SELECT md5(gen_random_uuid()::text) AS sal) s;
