-- What the session layer relies on in the database: Oracle's SYSDATE and Oracle's concatenation.
-- Both live in owner_dunel, which every session's search_path puts before pg_catalog.

-- SYSDATE: the server's clock when the statement started, in whole seconds, as Oracle's DATE.
-- A plain SQL function so that the planner inlines it.
CREATE OR REPLACE FUNCTION owner_dunel.sysdate() RETURNS oracle.date
  LANGUAGE sql STABLE PARALLEL SAFE
  AS $$ SELECT pg_catalog.date_trunc('second', pg_catalog.statement_timestamp())::pg_catalog.timestamp(0)::oracle.date $$;

-- Oracle's ||: a NULL operand counts as the empty text, and an empty result is NULL.
-- Not strict, so that NULL operands reach it; plain SQL, so that it is inlined.
CREATE OR REPLACE FUNCTION owner_dunel.ora_concat(a text, b text) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT NULLIF(pg_catalog.textcat(COALESCE(a, ''), COALESCE(b, '')), '') $$;
CREATE OR REPLACE FUNCTION owner_dunel.ora_concat(a anynonarray, b text) RETURNS text
  LANGUAGE sql STABLE PARALLEL SAFE
  AS $$ SELECT NULLIF(pg_catalog.textcat(COALESCE(a::pg_catalog.text, ''), COALESCE(b, '')), '') $$;
CREATE OR REPLACE FUNCTION owner_dunel.ora_concat(a text, b anynonarray) RETURNS text
  LANGUAGE sql STABLE PARALLEL SAFE
  AS $$ SELECT NULLIF(pg_catalog.textcat(COALESCE(a, ''), COALESCE(b::pg_catalog.text, '')), '') $$;

DROP OPERATOR IF EXISTS owner_dunel.|| (text, text);
DROP OPERATOR IF EXISTS owner_dunel.|| (anynonarray, text);
DROP OPERATOR IF EXISTS owner_dunel.|| (text, anynonarray);
CREATE OPERATOR owner_dunel.|| (LEFTARG = text, RIGHTARG = text, FUNCTION = owner_dunel.ora_concat);
CREATE OPERATOR owner_dunel.|| (LEFTARG = anynonarray, RIGHTARG = text, FUNCTION = owner_dunel.ora_concat);
CREATE OPERATOR owner_dunel.|| (LEFTARG = text, RIGHTARG = anynonarray, FUNCTION = owner_dunel.ora_concat);

GRANT EXECUTE ON FUNCTION owner_dunel.sysdate() TO dunel_usuarios;
GRANT EXECUTE ON FUNCTION owner_dunel.ora_concat(text, text) TO dunel_usuarios;
GRANT EXECUTE ON FUNCTION owner_dunel.ora_concat(anynonarray, text) TO dunel_usuarios;
GRANT EXECUTE ON FUNCTION owner_dunel.ora_concat(text, anynonarray) TO dunel_usuarios;
