-- Oracle accounts, roles and privileges over PostgreSQL roles.
--
-- A user is a role with a password (CREATE USER … IDENTIFIED BY); it may log in once CONNECT is
-- granted. The family role (sistemas.rol) carries the rights on the owner's objects.
-- CREATE/ALTER/DROP USER as system privileges are the CREATEROLE attribute. A family role is a
-- role without a password. Names arrive lower-cased and already checked by the translator;
-- they are checked again here. Passwords arrive as SCRAM verifiers, never in clear.
--
-- These functions run with the rights of the schema's owner and check the caller's own rights
-- first, as Oracle would: the server's CREATEROLE alone cannot drop what a user owns.
-- Errors carry Oracle's numbers as "ORA-nnnnn: " at the start of the message.

CREATE OR REPLACE FUNCTION public.zub_nombre_valido(p_nombre text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(p_nombre ~ '^[a-z][a-z0-9_$#]{0,29}$', false) $$;

CREATE OR REPLACE FUNCTION public.zub_es_usuario(p_nombre text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT EXISTS (SELECT 1 FROM pg_authid WHERE rolname = p_nombre AND (rolcanlogin OR rolpassword IS NOT NULL))
$$;
REVOKE ALL ON FUNCTION public.zub_es_usuario(text) FROM PUBLIC;

CREATE OR REPLACE FUNCTION public.zub_administra_cuentas() RETURNS boolean
LANGUAGE sql STABLE SET search_path = pg_catalog AS $$
  SELECT coalesce((SELECT rolcreaterole OR rolsuper FROM pg_roles WHERE rolname = session_user), false)
$$;

CREATE OR REPLACE FUNCTION public.zub_ora(p_codigo text, p_mensaje text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  RAISE EXCEPTION USING ERRCODE = p_codigo, MESSAGE = p_mensaje;
END $$;

CREATE OR REPLACE FUNCTION public.zub_revisar_objetivo(p_nombre text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public AS $$
BEGIN
  IF NOT public.zub_nombre_valido(p_nombre) THEN
    PERFORM public.zub_ora('OR922', 'ORA-00922: missing or invalid option');
  END IF;
  IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = p_nombre AND rolsuper) THEN
    PERFORM public.zub_ora('42501', 'ORA-01031: insufficient privileges');
  END IF;
END $$;
REVOKE ALL ON FUNCTION public.zub_revisar_objetivo(text) FROM PUBLIC;

-- CREATE USER u IDENTIFIED BY p [DEFAULT TABLESPACE a] [TEMPORARY TABLESPACE b]. The server
-- places every role's objects where the database says; tablespace names are accepted as given.
CREATE OR REPLACE FUNCTION public.zub_create_user(p_nombre text, p_verificador text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public SET log_min_error_statement = panic AS $$
BEGIN
  IF NOT public.zub_administra_cuentas() THEN
    PERFORM public.zub_ora('42501', 'ORA-01031: insufficient privileges');
  END IF;
  PERFORM public.zub_revisar_objetivo(p_nombre);
  IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = p_nombre) THEN
    PERFORM public.zub_ora('OR920', format('ORA-01920: user name ''%s'' conflicts with another user or role name', upper(p_nombre)));
  END IF;
  EXECUTE format('CREATE ROLE %I NOLOGIN PASSWORD %L', p_nombre, p_verificador);
END $$;

-- ALTER USER u IDENTIFIED BY p: any user for itself, an administrator for anybody.
CREATE OR REPLACE FUNCTION public.zub_alter_user_password(p_nombre text, p_verificador text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public SET log_min_error_statement = panic AS $$
BEGIN
  PERFORM public.zub_revisar_objetivo(p_nombre);
  IF p_nombre <> session_user AND NOT public.zub_administra_cuentas() THEN
    PERFORM public.zub_ora('42501', 'ORA-01031: insufficient privileges');
  END IF;
  IF NOT public.zub_es_usuario(p_nombre) THEN
    PERFORM public.zub_ora('OR918', format('ORA-01918: user ''%s'' does not exist', upper(p_nombre)));
  END IF;
  EXECUTE format('ALTER ROLE %I PASSWORD %L', p_nombre, p_verificador);
END $$;

-- DROP USER u [CASCADE]: refused while the user is connected, and without CASCADE while it
-- owns objects; with CASCADE its objects go first.
CREATE OR REPLACE FUNCTION public.zub_drop_user(p_nombre text, p_cascade boolean) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  v_oid oid;
BEGIN
  IF NOT public.zub_administra_cuentas() THEN
    PERFORM public.zub_ora('42501', 'ORA-01031: insufficient privileges');
  END IF;
  PERFORM public.zub_revisar_objetivo(p_nombre);
  IF NOT public.zub_es_usuario(p_nombre) THEN
    PERFORM public.zub_ora('OR918', format('ORA-01918: user ''%s'' does not exist', upper(p_nombre)));
  END IF;
  -- A session that has just closed may take a moment to leave the server's list.
  FOR i IN 1..10 LOOP
    EXIT WHEN NOT EXISTS (SELECT 1 FROM pg_stat_activity WHERE usename = p_nombre);
    PERFORM pg_sleep(0.05);
    PERFORM pg_stat_clear_snapshot();
  END LOOP;
  IF EXISTS (SELECT 1 FROM pg_stat_activity WHERE usename = p_nombre) THEN
    PERFORM public.zub_ora('OR940', 'ORA-01940: cannot drop a user that is currently connected');
  END IF;
  SELECT oid INTO v_oid FROM pg_roles WHERE rolname = p_nombre;
  IF NOT p_cascade AND (EXISTS (SELECT 1 FROM pg_class WHERE relowner = v_oid)
                        OR EXISTS (SELECT 1 FROM pg_proc WHERE proowner = v_oid)
                        OR EXISTS (SELECT 1 FROM pg_namespace WHERE nspowner = v_oid)
                        OR EXISTS (SELECT 1 FROM pg_type WHERE typowner = v_oid)) THEN
    PERFORM public.zub_ora('OR922', format('ORA-01922: CASCADE must be specified to drop ''%s''', upper(p_nombre)));
  END IF;
  -- Without CASCADE this only takes back what was granted to the user.
  EXECUTE format('DROP OWNED BY %I CASCADE', p_nombre);
  BEGIN
    EXECUTE format('DROP ROLE %I', p_nombre);
  EXCEPTION WHEN dependent_objects_still_exist THEN
    -- Objects of the user in another database of the cluster.
    PERFORM public.zub_ora('OR922', format('ORA-01922: CASCADE must be specified to drop ''%s''', upper(p_nombre)));
  END;
END $$;

CREATE OR REPLACE FUNCTION public.zub_revisar_beneficiario(p_nombre text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public AS $$
BEGIN
  PERFORM public.zub_revisar_objetivo(p_nombre);
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = p_nombre) THEN
    PERFORM public.zub_ora('OR917', format('ORA-01917: user or role ''%s'' does not exist', upper(p_nombre)));
  END IF;
END $$;
REVOKE ALL ON FUNCTION public.zub_revisar_beneficiario(text) FROM PUBLIC;

-- A family role that the caller may give or take back: an administrator of accounts, or one who
-- holds the role with ADMIN OPTION.
CREATE OR REPLACE FUNCTION public.zub_revisar_rol_otorgable(p_rol text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public AS $$
BEGIN
  IF NOT public.zub_nombre_valido(p_rol) OR NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = p_rol)
     OR public.zub_es_usuario(p_rol) THEN
    PERFORM public.zub_ora('OR919', format('ORA-01919: role ''%s'' does not exist', upper(p_rol)));
  END IF;
  IF NOT public.zub_administra_cuentas() AND NOT pg_has_role(session_user, p_rol, 'USAGE WITH ADMIN OPTION') THEN
    PERFORM public.zub_ora('42501', 'ORA-01031: insufficient privileges');
  END IF;
END $$;
REVOKE ALL ON FUNCTION public.zub_revisar_rol_otorgable(text) FROM PUBLIC;

-- CONNECT (CREATE SESSION) and CREATE/ALTER/DROP USER are attributes of the role (LOGIN,
-- CREATEROLE), given or taken by an administrator of accounts. False when the privilege is none
-- of them.
CREATE OR REPLACE FUNCTION public.zub_privilegio_sistema(p_privilegio text, p_beneficiario text, p_conceder boolean)
RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  v_atributo text;
BEGIN
  IF p_privilegio IN ('connect', 'create session') THEN
    v_atributo := 'LOGIN';
  ELSIF p_privilegio IN ('create user', 'alter user', 'drop user') THEN
    v_atributo := 'CREATEROLE';
  ELSE
    RETURN false;
  END IF;
  IF NOT public.zub_administra_cuentas() THEN
    PERFORM public.zub_ora('42501', 'ORA-01031: insufficient privileges');
  END IF;
  EXECUTE format('ALTER ROLE %I %s%s', p_beneficiario, CASE WHEN p_conceder THEN '' ELSE 'NO' END, v_atributo);
  RETURN true;
END $$;
REVOKE ALL ON FUNCTION public.zub_privilegio_sistema(text, text, boolean) FROM PUBLIC;

-- GRANT privilege-or-role TO u [WITH ADMIN OPTION].
CREATE OR REPLACE FUNCTION public.zub_grant(p_privilegio text, p_beneficiario text, p_admin boolean) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  v_admin text := CASE WHEN p_admin THEN ' WITH ADMIN OPTION' ELSE '' END;
BEGIN
  PERFORM public.zub_revisar_beneficiario(p_beneficiario);
  IF public.zub_privilegio_sistema(p_privilegio, p_beneficiario, true) THEN
    RETURN;
  END IF;
  PERFORM public.zub_revisar_rol_otorgable(p_privilegio);
  IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = p_privilegio AND rolsuper) THEN
    PERFORM public.zub_ora('42501', 'ORA-01031: insufficient privileges');
  END IF;
  EXECUTE format('GRANT %I TO %I', p_privilegio, p_beneficiario) || v_admin;
END $$;

-- REVOKE privilege-or-role FROM u.
CREATE OR REPLACE FUNCTION public.zub_revoke(p_privilegio text, p_beneficiario text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public AS $$
BEGIN
  PERFORM public.zub_revisar_beneficiario(p_beneficiario);
  IF public.zub_privilegio_sistema(p_privilegio, p_beneficiario, false) THEN
    RETURN;
  END IF;
  PERFORM public.zub_revisar_rol_otorgable(p_privilegio);
  IF NOT EXISTS (SELECT 1 FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.roleid JOIN pg_roles u ON u.oid = m.member
                  WHERE r.rolname = p_privilegio AND u.rolname = p_beneficiario) THEN
    PERFORM public.zub_ora('OR951', format('ORA-01951: ROLE ''%s'' not granted to ''%s''', upper(p_privilegio), upper(p_beneficiario)));
  END IF;
  EXECUTE format('REVOKE %I FROM %I', p_privilegio, p_beneficiario);
END $$;

-- SET ROLE r IDENTIFIED BY p. The role's password reaches the server inside the statement, so
-- the check that can fail runs where the server does not write the failing statement into its
-- log (log_min_error_statement); the message names the role only. The passwords of protected
-- roles are the schema's (owner_dunel.roles_protegidos, read by owner_dunel.clave_rol_correcta).
CREATE OR REPLACE FUNCTION public.zub_rol_autorizado(p_rol text, p_clave text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public SET log_min_error_statement = panic AS $$
DECLARE
  v_protegido boolean := false;
  v_correcta boolean := true;
BEGIN
  IF NOT public.zub_nombre_valido(p_rol) OR NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = p_rol)
     OR public.zub_es_usuario(p_rol) OR NOT pg_has_role(session_user, p_rol, 'MEMBER') THEN
    PERFORM public.zub_ora('OR924', format('ORA-01924: role ''%s'' not granted or does not exist', upper(p_rol)));
  END IF;
  IF to_regclass('owner_dunel.roles_protegidos') IS NOT NULL THEN
    EXECUTE 'SELECT EXISTS (SELECT 1 FROM owner_dunel.roles_protegidos WHERE rol = upper($1))' INTO v_protegido USING p_rol;
    IF v_protegido THEN
      EXECUTE 'SELECT owner_dunel.clave_rol_correcta($1, $2)' INTO v_correcta USING p_rol, p_clave;
      IF NOT coalesce(v_correcta, false) THEN
        PERFORM public.zub_ora('OR979', format('ORA-01979: missing or invalid password for role ''%s''', upper(p_rol)));
      END IF;
    END IF;
  END IF;
END $$;

-- Enabling the role makes its rights the session's (the verifier holds none of them before).
CREATE OR REPLACE FUNCTION public.zub_set_role(p_rol text, p_clave text) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, public AS $$
BEGIN
  PERFORM public.zub_rol_autorizado(p_rol, p_clave);
  PERFORM set_config('role', p_rol, false);
END $$;

-- ALTER TABLE t DISABLE / ENABLE CONSTRAINT c. The server cannot switch a declared constraint
-- off, so disabling keeps its definition and drops it; enabling adds it again, which checks every
-- row as Oracle's ENABLE VALIDATE does. A check written as a constraint trigger is switched by
-- the schema's own owner_dunel.habilitar_restriccion where there is one (it validates the rows
-- it knows), else by switching the trigger. The caller needs UPDATE on the table.
CREATE TABLE IF NOT EXISTS public.zub_restricciones_inactivas (
  tabla oid NOT NULL,
  nombre name NOT NULL,
  definicion text NOT NULL,
  PRIMARY KEY (tabla, nombre)
);
REVOKE ALL ON public.zub_restricciones_inactivas FROM PUBLIC;

CREATE OR REPLACE FUNCTION public.zub_nombre_restriccion(p_tabla regclass, p_nombre text) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT upper(n.nspname::text) || '.' || upper(p_nombre)
    FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.oid = p_tabla
$$;

CREATE OR REPLACE FUNCTION public.zub_switch_trigger_constraint(p_tabla regclass, p_nombre text, p_habilitar boolean)
RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  v_relname text;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conrelid = p_tabla AND conname = p_nombre AND contype = 't') THEN
    RETURN false;
  END IF;
  SELECT relname INTO v_relname FROM pg_class WHERE oid = p_tabla;
  IF to_regprocedure('owner_dunel.habilitar_restriccion(text,text,boolean)') IS NOT NULL THEN
    EXECUTE 'SELECT owner_dunel.habilitar_restriccion($1, $2, $3)' USING v_relname, p_nombre, p_habilitar;
  ELSE
    EXECUTE format('ALTER TABLE %s %s TRIGGER %I', p_tabla, CASE WHEN p_habilitar THEN 'ENABLE' ELSE 'DISABLE' END, p_nombre);
  END IF;
  RETURN true;
END $$;
REVOKE ALL ON FUNCTION public.zub_switch_trigger_constraint(regclass, text, boolean) FROM PUBLIC;

CREATE OR REPLACE FUNCTION public.zub_disable_constraint(p_tabla regclass, p_nombre text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  v_def text;
BEGIN
  IF NOT has_table_privilege(session_user, p_tabla, 'UPDATE') THEN
    PERFORM public.zub_ora('42501', 'ORA-01031: insufficient privileges');
  END IF;
  IF public.zub_switch_trigger_constraint(p_tabla, p_nombre, false) THEN
    RETURN;
  END IF;
  SELECT pg_get_constraintdef(oid) INTO v_def FROM pg_constraint WHERE conrelid = p_tabla AND conname = p_nombre;
  IF v_def IS NULL THEN
    IF EXISTS (SELECT 1 FROM public.zub_restricciones_inactivas WHERE tabla = p_tabla AND nombre = p_nombre) THEN
      RETURN; -- already disabled
    END IF;
    PERFORM public.zub_ora('OR431', format('ORA-02431: cannot disable constraint (%s) - no such constraint', upper(p_nombre)));
  END IF;
  INSERT INTO public.zub_restricciones_inactivas VALUES (p_tabla, p_nombre, v_def);
  EXECUTE format('ALTER TABLE %s DROP CONSTRAINT %I', p_tabla, p_nombre);
END $$;
GRANT EXECUTE ON FUNCTION public.zub_disable_constraint(regclass, text) TO PUBLIC;

CREATE OR REPLACE FUNCTION public.zub_enable_constraint(p_tabla regclass, p_nombre text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  v_def text;
BEGIN
  IF NOT has_table_privilege(session_user, p_tabla, 'UPDATE') THEN
    PERFORM public.zub_ora('42501', 'ORA-01031: insufficient privileges');
  END IF;
  IF public.zub_switch_trigger_constraint(p_tabla, p_nombre, true) THEN
    RETURN;
  END IF;
  IF EXISTS (SELECT 1 FROM pg_constraint WHERE conrelid = p_tabla AND conname = p_nombre) THEN
    RETURN; -- already enabled
  END IF;
  SELECT definicion INTO v_def FROM public.zub_restricciones_inactivas WHERE tabla = p_tabla AND nombre = p_nombre;
  IF v_def IS NULL THEN
    PERFORM public.zub_ora('OR430', format('ORA-02430: cannot enable constraint (%s) - no such constraint', upper(p_nombre)));
  END IF;
  BEGIN
    EXECUTE format('ALTER TABLE %s ADD CONSTRAINT %I %s', p_tabla, p_nombre, v_def);
  EXCEPTION
    WHEN foreign_key_violation THEN
      PERFORM public.zub_ora('OR298', format('ORA-02298: cannot validate (%s) - parent keys not found',
                                             public.zub_nombre_restriccion(p_tabla, p_nombre)));
    WHEN unique_violation THEN
      PERFORM public.zub_ora('OR437', format('ORA-02437: cannot validate (%s) - primary key violated',
                                             public.zub_nombre_restriccion(p_tabla, p_nombre)));
    WHEN check_violation THEN
      PERFORM public.zub_ora('OR293', format('ORA-02293: cannot validate (%s) - check constraint violated',
                                             public.zub_nombre_restriccion(p_tabla, p_nombre)));
  END;
  DELETE FROM public.zub_restricciones_inactivas WHERE tabla = p_tabla AND nombre = p_nombre;
END $$;
GRANT EXECUTE ON FUNCTION public.zub_enable_constraint(regclass, text) TO PUBLIC;

