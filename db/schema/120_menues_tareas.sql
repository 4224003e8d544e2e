-- Menus and tasks of every program of the family, the links between them and the task passwords.
SET search_path = owner_dunel, oracle, pg_catalog, public;

-- One row per menu entry. The menu-row form binds SELECT * by position to seven controls, so the
-- order is fixed; the trailing `rowid` is the stable row address, which the session layer keeps out
-- of SELECT * results. The key is checked at the end of each statement because one UPDATE shifts
-- the items of a menu by one.
CREATE TABLE menues (
  sistema     varchar(20)  NOT NULL,
  menu        varchar(20)  NOT NULL,
  item        numeric(2,0) NOT NULL,
  titulo      varchar(30),
  menu_hijo   varchar(20),
  item_hijo   numeric(2,0),
  modificable varchar(1)   DEFAULT 'S',
  rowid       bigint       GENERATED ALWAYS AS IDENTITY,
  CONSTRAINT menues_pk PRIMARY KEY (sistema, menu, item) DEFERRABLE INITIALLY IMMEDIATE,
  CONSTRAINT menues_rowid_uk UNIQUE (rowid)
);
CREATE INDEX menues_menu_hijo_ix ON menues (sistema, menu_hijo);

-- The catalogue of tasks. `clave_tarea` is only ever written: the password it carries is kept as a
-- salted digest in tareas_claves (below) and the column itself stays empty.
CREATE TABLE tareas (
  sistema        varchar(20)  NOT NULL,
  tarea          varchar(30)  NOT NULL,
  descripcion    varchar(70),
  permiso_acceso numeric(1,0) NOT NULL,
  permiso_alta   numeric(1,0) NOT NULL,
  permiso_modi   numeric(1,0) NOT NULL,
  permiso_baja   numeric(1,0) NOT NULL,
  clave_tarea    varchar(15),
  cod_formulario numeric(3,0),
  tipo_auditoria varchar(1)   DEFAULT 'N',
  CONSTRAINT tareas_pk PRIMARY KEY (sistema, tarea)
);

-- Every part of the program reads tasks through this view; it stays a simple view of one table so
-- that SELECT … FOR UPDATE NOWAIT on it locks the task's row. The password is left out.
CREATE VIEW vis_tareas AS
  SELECT sistema, tarea, descripcion, permiso_acceso, permiso_alta, permiso_modi, permiso_baja,
         cod_formulario, tipo_auditoria
    FROM tareas;

-- Links between tasks and menu entries; written by a positional INSERT of four values.
CREATE TABLE tareas_menues (
  sistema varchar(20)  NOT NULL,
  menu    varchar(20)  NOT NULL,
  item    numeric(2,0) NOT NULL,
  tarea   varchar(30)  NOT NULL,
  -- A task that menus still refer to cannot be deleted.
  CONSTRAINT tareasmenues_tareas_fk FOREIGN KEY (sistema, tarea) REFERENCES tareas (sistema, tarea)
);
CREATE INDEX tareas_menues_item_ix ON tareas_menues (sistema, menu, item);
CREATE INDEX tareas_menues_tarea_ix ON tareas_menues (sistema, tarea);

-- ---------------------------------------------------------------------------------------------
-- The two foreign keys that point at menues. A foreign key cannot reference a key that is checked
-- at statement end, so both are constraint triggers, checked at the end of each statement as the
-- renumbering needs, and raising the same error a foreign key raises. Their names are the ones the
-- menu editor switches off and on; a switched-off check stays off on both of its sides.

CREATE FUNCTION restriccion_activa(p_tabla regclass, p_nombre text) RETURNS boolean
  LANGUAGE sql STABLE
  SET search_path = pg_catalog
AS $$
  SELECT coalesce((SELECT t.tgenabled <> 'D' FROM pg_trigger t
                    WHERE t.tgrelid = p_tabla AND t.tgname = p_nombre), false)
$$;

-- MENUES_MENUES_FK: an entry that opens a submenu needs that submenu's entry (sistema, menu_hijo,
-- item_hijo); an entry that a submenu link points at cannot disappear.
CREATE FUNCTION menues_menues_fk() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = owner_dunel, pg_catalog
AS $$
BEGIN
  IF TG_OP IN ('INSERT', 'UPDATE') AND NEW.menu_hijo IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM menues m WHERE m.sistema = NEW.sistema AND m.menu = NEW.menu_hijo
                                              AND m.item = NEW.item_hijo) THEN
    RAISE EXCEPTION USING ERRCODE = '23503', CONSTRAINT = 'menues_menues_fk', TABLE = 'menues',
      SCHEMA = 'owner_dunel',
      MESSAGE = 'insert or update on table "menues" violates foreign key constraint "menues_menues_fk"',
      DETAIL = format('Key (sistema, menu_hijo, item_hijo)=(%s, %s, %s) is not present in table "menues".',
                      NEW.sistema, NEW.menu_hijo, NEW.item_hijo);
  END IF;
  IF TG_OP IN ('DELETE', 'UPDATE')
     AND NOT EXISTS (SELECT 1 FROM menues m WHERE m.sistema = OLD.sistema AND m.menu = OLD.menu
                                              AND m.item = OLD.item)
     AND EXISTS (SELECT 1 FROM menues m WHERE m.sistema = OLD.sistema AND m.menu_hijo = OLD.menu
                                          AND m.item_hijo = OLD.item) THEN
    RAISE EXCEPTION USING ERRCODE = '23503', CONSTRAINT = 'menues_menues_fk', TABLE = 'menues',
      SCHEMA = 'owner_dunel',
      MESSAGE = 'update or delete on table "menues" violates foreign key constraint "menues_menues_fk" on table "menues"',
      DETAIL = format('Key (sistema, menu, item)=(%s, %s, %s) is still referenced from table "menues".',
                      OLD.sistema, OLD.menu, OLD.item);
  END IF;
  RETURN NULL;
END $$;

CREATE CONSTRAINT TRIGGER menues_menues_fk AFTER INSERT OR UPDATE OR DELETE ON menues
  DEFERRABLE INITIALLY IMMEDIATE FOR EACH ROW EXECUTE FUNCTION menues_menues_fk();

-- TAREASMENUES_MENUES_FK: a link needs its menu entry; an entry with links cannot disappear.
CREATE FUNCTION tareasmenues_menues_fk() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = owner_dunel, pg_catalog
AS $$
BEGIN
  IF TG_TABLE_NAME = 'tareas_menues' THEN
    IF NOT EXISTS (SELECT 1 FROM menues m WHERE m.sistema = NEW.sistema AND m.menu = NEW.menu
                                            AND m.item = NEW.item) THEN
      RAISE EXCEPTION USING ERRCODE = '23503', CONSTRAINT = 'tareasmenues_menues_fk',
        TABLE = 'tareas_menues', SCHEMA = 'owner_dunel',
        MESSAGE = 'insert or update on table "tareas_menues" violates foreign key constraint "tareasmenues_menues_fk"',
        DETAIL = format('Key (sistema, menu, item)=(%s, %s, %s) is not present in table "menues".',
                        NEW.sistema, NEW.menu, NEW.item);
    END IF;
  ELSIF restriccion_activa('owner_dunel.tareas_menues'::regclass, 'tareasmenues_menues_fk')
     AND NOT EXISTS (SELECT 1 FROM menues m WHERE m.sistema = OLD.sistema AND m.menu = OLD.menu
                                              AND m.item = OLD.item)
     AND EXISTS (SELECT 1 FROM tareas_menues tm WHERE tm.sistema = OLD.sistema AND tm.menu = OLD.menu
                                                  AND tm.item = OLD.item) THEN
    RAISE EXCEPTION USING ERRCODE = '23503', CONSTRAINT = 'tareasmenues_menues_fk',
      TABLE = 'tareas_menues', SCHEMA = 'owner_dunel',
      MESSAGE = 'update or delete on table "menues" violates foreign key constraint "tareasmenues_menues_fk" on table "tareas_menues"',
      DETAIL = format('Key (sistema, menu, item)=(%s, %s, %s) is still referenced from table "tareas_menues".',
                      OLD.sistema, OLD.menu, OLD.item);
  END IF;
  RETURN NULL;
END $$;

CREATE CONSTRAINT TRIGGER tareasmenues_menues_fk AFTER INSERT OR UPDATE ON tareas_menues
  DEFERRABLE INITIALLY IMMEDIATE FOR EACH ROW EXECUTE FUNCTION tareasmenues_menues_fk();
CREATE CONSTRAINT TRIGGER tareasmenues_menues_fk_padre AFTER UPDATE OR DELETE ON menues
  DEFERRABLE INITIALLY IMMEDIATE FOR EACH ROW EXECUTE FUNCTION tareasmenues_menues_fk();

-- Switches one of the two checks above off or on, as the menu editor's ALTER TABLE … DISABLE /
-- ENABLE CONSTRAINT does (that DDL runs as the logged-in user, who does not own the tables).
-- Enabling validates the existing rows first, as a constraint that is enabled again does.
CREATE FUNCTION habilitar_restriccion(p_tabla text, p_restriccion text, p_habilitar boolean)
  RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_dunel, pg_catalog
AS $$
DECLARE
  v_tabla text := lower(p_tabla);
  v_nombre text := lower(p_restriccion);
  v_huerfanos bigint;
BEGIN
  IF (v_tabla, v_nombre) NOT IN (('menues', 'menues_menues_fk'),
                                 ('tareas_menues', 'tareasmenues_menues_fk')) THEN
    RAISE EXCEPTION USING ERRCODE = 'OR431',
      MESSAGE = format('ORA-02431: cannot disable constraint (%s) - no such constraint', upper(p_restriccion));
  END IF;
  IF p_habilitar THEN
    IF v_nombre = 'menues_menues_fk' THEN
      SELECT count(*) INTO v_huerfanos FROM menues c
       WHERE c.menu_hijo IS NOT NULL
         AND NOT EXISTS (SELECT 1 FROM menues p WHERE p.sistema = c.sistema AND p.menu = c.menu_hijo
                                                  AND p.item = c.item_hijo);
    ELSE
      SELECT count(*) INTO v_huerfanos FROM tareas_menues c
       WHERE NOT EXISTS (SELECT 1 FROM menues p WHERE p.sistema = c.sistema AND p.menu = c.menu
                                                  AND p.item = c.item);
    END IF;
    IF v_huerfanos > 0 THEN
      RAISE EXCEPTION USING ERRCODE = 'OR298',
        MESSAGE = format('ORA-02298: cannot validate (OWNER_DUNEL.%s) - parent keys not found', upper(v_nombre));
    END IF;
    EXECUTE format('ALTER TABLE owner_dunel.%I ENABLE TRIGGER %I', v_tabla, v_nombre);
  ELSE
    EXECUTE format('ALTER TABLE owner_dunel.%I DISABLE TRIGGER %I', v_tabla, v_nombre);
  END IF;
END $$;

-- ---------------------------------------------------------------------------------------------
-- Task passwords. The program writes `clave_tarea` and never reads it back: a new text sets the
-- password, the ten-asterisk mask keeps the stored one, an empty text removes it. Only a salted
-- digest of the upper-cased password is kept, in a table no family user can read; the two
-- functions below are the only readers.

CREATE TABLE tareas_claves (
  sistema varchar(20) NOT NULL,
  tarea   varchar(30) NOT NULL,
  sal     varchar(32) NOT NULL,
  resumen varchar(64) NOT NULL,
  CONSTRAINT tareas_claves_pk PRIMARY KEY (sistema, tarea)
);
REVOKE ALL ON tareas_claves FROM dunel_usuarios, PUBLIC;

CREATE FUNCTION resumen_clave(p_sal text, p_clave text) RETURNS text
  LANGUAGE sql IMMUTABLE
  SET search_path = pg_catalog
AS $$
  SELECT encode(sha256(convert_to(p_sal || upper(p_clave), 'UTF8')), 'hex')
$$;

-- A renamed task takes its password along. Runs before the password trigger (triggers fire in
-- name order), so that a new password given in the same UPDATE lands under the new key.
CREATE FUNCTION tareas_renombrar_clave() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_dunel, pg_catalog
AS $$
BEGIN
  IF (NEW.sistema, NEW.tarea) IS DISTINCT FROM (OLD.sistema, OLD.tarea) THEN
    UPDATE tareas_claves SET sistema = NEW.sistema, tarea = NEW.tarea
     WHERE sistema = OLD.sistema AND tarea = OLD.tarea;
  END IF;
  RETURN NEW;
END $$;

CREATE TRIGGER tareas_clave_1_renombrar BEFORE UPDATE OF sistema, tarea ON tareas
  FOR EACH ROW EXECUTE FUNCTION tareas_renombrar_clave();

-- Only statements that name `clave_tarea` reach this trigger, so an UPDATE of other columns
-- keeps the password.
CREATE FUNCTION tareas_guardar_clave() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_dunel, pg_catalog
AS $$
DECLARE
  v_mascara constant text := '**********';
  v_clave text := nullif(NEW.clave_tarea, '');
  v_sal text;
BEGIN
  IF v_clave IS NULL OR (TG_OP = 'INSERT' AND v_clave = v_mascara) THEN
    DELETE FROM tareas_claves WHERE sistema = NEW.sistema AND tarea = NEW.tarea;
  ELSIF v_clave <> v_mascara THEN
    v_sal := md5(gen_random_uuid()::text);
    INSERT INTO tareas_claves (sistema, tarea, sal, resumen)
      VALUES (NEW.sistema, NEW.tarea, v_sal, resumen_clave(v_sal, v_clave))
      ON CONFLICT (sistema, tarea) DO UPDATE SET sal = EXCLUDED.sal, resumen = EXCLUDED.resumen;
  END IF;
  NEW.clave_tarea := NULL;
  RETURN NEW;
END $$;

CREATE TRIGGER tareas_clave_2_guardar BEFORE INSERT OR UPDATE OF clave_tarea ON tareas
  FOR EACH ROW EXECUTE FUNCTION tareas_guardar_clave();

CREATE FUNCTION tareas_borrar_clave() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_dunel, pg_catalog
AS $$
BEGIN
  DELETE FROM tareas_claves WHERE sistema = OLD.sistema AND tarea = OLD.tarea;
  RETURN OLD;
END $$;

CREATE TRIGGER tareas_borrar_clave AFTER DELETE ON tareas
  FOR EACH ROW EXECUTE FUNCTION tareas_borrar_clave();

-- 1 when the task has a password, 0 otherwise (also for a task that does not exist).
CREATE FUNCTION hayclavetarea(p_sistema text, p_tarea text) RETURNS integer
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = owner_dunel, pg_catalog
AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM tareas_claves c
                            WHERE c.sistema = p_sistema AND c.tarea = p_tarea) THEN 1 ELSE 0 END
$$;

-- 1 when the typed text is the task's password (letter case does not matter: the tasks form
-- stores passwords in capitals), 0 otherwise.
CREATE FUNCTION clavetareacorrecta(p_sistema text, p_tarea text, p_clave text) RETURNS integer
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = owner_dunel, pg_catalog
AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM tareas_claves c
                            WHERE c.sistema = p_sistema AND c.tarea = p_tarea AND p_clave IS NOT NULL
                              AND c.resumen = resumen_clave(c.sal, p_clave)) THEN 1 ELSE 0 END
$$;

-- Functions that act with the owner's rights are for family users only.
REVOKE EXECUTE ON FUNCTION habilitar_restriccion(text, text, boolean), hayclavetarea(text, text),
  clavetareacorrecta(text, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION habilitar_restriccion(text, text, boolean), hayclavetarea(text, text),
  clavetareacorrecta(text, text, text) TO dunel_usuarios;
