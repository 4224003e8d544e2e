-- The data dictionary views the program reads, with Oracle's upper-case names and types.
-- ALL_ means what the user may reach: objects on which the user holds some privilege.
-- The trailing rowid column of the tables addressed by ROWID is Oracle's pseudo-column there,
-- never a column of its own, so it is not listed.

CREATE OR REPLACE FUNCTION public.zub_tipo_oracle(p_type oid, p_typmod integer) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT CASE
           WHEN t.typname IN ('varchar', 'text', 'varchar2', 'nvarchar2', 'name') THEN 'VARCHAR2'
           WHEN t.typname = 'bpchar' THEN 'CHAR'
           WHEN t.typname IN ('numeric', 'int2', 'int4', 'int8') THEN 'NUMBER'
           WHEN t.typname IN ('float4', 'float8') THEN 'FLOAT'
           WHEN t.typname IN ('timestamp', 'timestamptz', 'date') THEN 'DATE'
           WHEN t.typname = 'bytea' THEN 'BLOB'
           ELSE upper(t.typname::text)
         END
    FROM pg_type t WHERE t.oid = p_type
$$;

CREATE OR REPLACE VIEW public.all_tab_columns AS
SELECT upper(n.nspname::text)::varchar(128) AS owner,
       upper(c.relname::text)::varchar(128) AS table_name,
       upper(a.attname::text)::varchar(128) AS column_name,
       public.zub_tipo_oracle(bt.oid, a.atttypmod)::varchar(128) AS data_type,
       (CASE WHEN bt.typname IN ('varchar', 'bpchar', 'varchar2', 'nvarchar2') AND coalesce(nullif(a.atttypmod, -1), t.typtypmod) > 4
               THEN coalesce(nullif(a.atttypmod, -1), t.typtypmod) - 4
             WHEN bt.typname = 'text' THEN 4000
             WHEN bt.typname IN ('timestamp', 'timestamptz', 'date') THEN 7
             ELSE 22 END)::numeric AS data_length,
       (CASE WHEN bt.typname = 'numeric' AND coalesce(nullif(a.atttypmod, -1), t.typtypmod) > 4
               THEN ((coalesce(nullif(a.atttypmod, -1), t.typtypmod) - 4) >> 16) & 65535
             WHEN bt.typname = 'int2' THEN 5 WHEN bt.typname = 'int4' THEN 10 WHEN bt.typname = 'int8' THEN 19 END)::numeric
         AS data_precision,
       (CASE WHEN bt.typname = 'numeric' AND coalesce(nullif(a.atttypmod, -1), t.typtypmod) > 4
               THEN (coalesce(nullif(a.atttypmod, -1), t.typtypmod) - 4) & 65535
             WHEN bt.typname IN ('int2', 'int4', 'int8') THEN 0 END)::numeric AS data_scale,
       (CASE WHEN a.attnotnull THEN 'N' ELSE 'Y' END)::varchar(1) AS nullable,
       a.attnum::numeric AS column_id,
       pg_get_expr(d.adbin, d.adrelid) AS data_default
  FROM pg_attribute a
  JOIN pg_class c ON c.oid = a.attrelid
  JOIN pg_namespace n ON n.oid = c.relnamespace
  JOIN pg_type t ON t.oid = a.atttypid
  JOIN pg_type bt ON bt.oid = CASE WHEN t.typtype = 'd' THEN t.typbasetype ELSE t.oid END
  LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum
 WHERE a.attnum > 0 AND NOT a.attisdropped
   AND c.relkind IN ('r', 'v', 'm', 'p', 'f')
   AND n.nspname NOT IN ('pg_catalog', 'information_schema', 'pg_toast', 'oracle', 'public')
   AND NOT (a.attname = 'rowid' AND a.attidentity <> '')
   AND has_table_privilege(c.oid, 'SELECT, INSERT, UPDATE, DELETE, REFERENCES, TRIGGER');
GRANT SELECT ON public.all_tab_columns TO PUBLIC;

CREATE OR REPLACE VIEW public.all_objects AS
SELECT upper(n.nspname::text)::varchar(128) AS owner,
       upper(c.relname::text)::varchar(128) AS object_name,
       NULL::varchar(128) AS subobject_name,
       c.oid::bigint::numeric AS object_id,
       (CASE c.relkind WHEN 'r' THEN 'TABLE' WHEN 'p' THEN 'TABLE' WHEN 'v' THEN 'VIEW'
                       WHEN 'm' THEN 'MATERIALIZED VIEW' WHEN 'S' THEN 'SEQUENCE' WHEN 'i' THEN 'INDEX'
                       WHEN 'f' THEN 'TABLE' END)::varchar(23) AS object_type,
       NULL::timestamp(0) AS created,
       NULL::timestamp(0) AS last_ddl_time,
       'VALID'::varchar(7) AS status,
       (CASE c.relpersistence WHEN 't' THEN 'Y' ELSE 'N' END)::varchar(1) AS temporary
  FROM pg_class c
  JOIN pg_namespace n ON n.oid = c.relnamespace
 WHERE c.relkind IN ('r', 'p', 'v', 'm', 'S', 'i', 'f')
   AND n.nspname NOT IN ('pg_catalog', 'information_schema', 'pg_toast', 'oracle', 'public')
   AND n.nspname NOT LIKE 'pg_temp%'
   AND (c.relkind = 'i' OR has_table_privilege(c.oid, 'SELECT, INSERT, UPDATE, DELETE, REFERENCES, TRIGGER'))
UNION ALL
SELECT upper(n.nspname::text), upper(p.proname::text), NULL, p.oid::bigint::numeric,
       CASE p.prokind WHEN 'p' THEN 'PROCEDURE' ELSE 'FUNCTION' END, NULL, NULL, 'VALID', 'N'
  FROM pg_proc p
  JOIN pg_namespace n ON n.oid = p.pronamespace
 WHERE n.nspname NOT IN ('pg_catalog', 'information_schema', 'oracle', 'public')
   AND p.prokind IN ('f', 'p')
   AND has_function_privilege(p.oid, 'EXECUTE');
GRANT SELECT ON public.all_objects TO PUBLIC;
