-- Audit runs, the purge log and the data dictionary the lookups consult.
SET search_path = owner_dunel, oracle, pg_catalog, public;

CREATE SEQUENCE cod_audit_seq START WITH 1 INCREMENT BY 1 NO CYCLE;

-- One row per task run and per session (task "ACCESO", which is no row of tareas, hence no
-- foreign key on `tarea`). The program inserts twelve values by position: positions 1-3 and 12 are
-- fixed. Rows are addressed by `rowid` across statements, connections and processes for a whole
-- task run: a trailing identity column, which the session layer keeps out of SELECT * results and
-- which a positional INSERT of twelve values leaves to the database.
CREATE TABLE auditoria (
  cod_auditoria numeric(10,0) NOT NULL,
  sistema       varchar(20),
  tarea         varchar(30),
  usuario       varchar(30),
  entrada       timestamp(0),
  salida        timestamp(0),
  estado        varchar(1),
  altas         numeric(5,0),
  modis         numeric(5,0),
  bajas         numeric(5,0),
  impres        numeric(5,0),
  usr_win       varchar(60),
  rowid         bigint GENERATED ALWAYS AS IDENTITY,
  CONSTRAINT auditoria_pk PRIMARY KEY (cod_auditoria),
  CONSTRAINT auditoria_rowid_uk UNIQUE (rowid),
  CONSTRAINT auditoria_estado_ck CHECK (estado IN ('I', 'N', 'A', 'R'))
);
CREATE INDEX auditoria_abiertas_ix ON auditoria (usuario, estado);
CREATE INDEX auditoria_entrada_ix ON auditoria (entrada);

-- The database completes each run: who inserted it (the family user of the session), when, and
-- state 'I'; the exit ('N' or the refusal 'R') stamps `salida`. A run marked 'A' (left open by a
-- process that ended without its exit) keeps `salida` empty: when it really ended is unknown.
CREATE FUNCTION auditoria_completar() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = owner_dunel, pg_catalog
AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    NEW.usuario := upper(session_user);
    NEW.entrada := statement_timestamp()::timestamp(0);
    NEW.salida := NULL;
    NEW.estado := 'I';
    NEW.altas := coalesce(NEW.altas, 0);
    NEW.modis := coalesce(NEW.modis, 0);
    NEW.bajas := coalesce(NEW.bajas, 0);
    NEW.impres := coalesce(NEW.impres, 0);
  ELSE
    NEW.usuario := OLD.usuario;
    NEW.entrada := OLD.entrada;
    IF NEW.estado IN ('N', 'R') AND (OLD.salida IS NULL OR OLD.estado IS DISTINCT FROM NEW.estado) THEN
      NEW.salida := statement_timestamp()::timestamp(0);
    END IF;
  END IF;
  RETURN NEW;
END $$;

CREATE TRIGGER auditoria_completar BEFORE INSERT OR UPDATE ON auditoria
  FOR EACH ROW EXECUTE FUNCTION auditoria_completar();

-- Duration of a run as "hh:mm:ss" (the monitor shows 8 characters), counted up to now while the run
-- is still open; from 100 hours on as days and hours ("12d 05h"). Empty for a run closed without a
-- known end (state 'A').
CREATE FUNCTION duraciontarea(p_estado text, p_entrada timestamp, p_salida timestamp) RETURNS text
  LANGUAGE plpgsql STABLE
  SET search_path = pg_catalog
AS $$
DECLARE
  v_fin timestamp := coalesce(p_salida,
                              CASE WHEN p_estado = 'I' THEN statement_timestamp()::timestamp(0) END);
  v_segundos bigint;
BEGIN
  IF p_entrada IS NULL OR v_fin IS NULL THEN
    RETURN NULL;
  END IF;
  v_segundos := greatest(0, floor(extract(epoch FROM (v_fin - p_entrada)))::bigint);
  IF v_segundos < 100 * 3600 THEN
    RETURN lpad((v_segundos / 3600)::text, 2, '0') || ':' || lpad((v_segundos / 60 % 60)::text, 2, '0')
           || ':' || lpad((v_segundos % 60)::text, 2, '0');
  END IF;
  RETURN (v_segundos / 86400)::text || 'd ' || lpad((v_segundos / 3600 % 24)::text, 2, '0') || 'h';
END $$;

-- One row per audit purge. The purge names these four columns; `fechahasta` receives the upper
-- date as 'DD/MM/YYYY', read day first by the session's date style.
CREATE TABLE depuraciones (
  fechahasta timestamp(0),
  tarea      varchar(30),
  condicion  varchar(4000),
  resultado  varchar(5)
);

-- The data dictionary: one row per table (or view) and column, names in capitals; 'S' in
-- `auditoria` marks a column audited in detail.
CREATE TABLE diccionario (
  tabla           varchar(30)  NOT NULL,
  nom_campofisico varchar(30)  NOT NULL,
  nom_campologico varchar(60),
  obs_campo       varchar(255),
  auditoria       varchar(1)   DEFAULT 'N',
  CONSTRAINT diccionario_pk PRIMARY KEY (tabla, nom_campofisico)
);
