-- The family's schema owner and the Oracle compatibility every connection relies on.
CREATE EXTENSION IF NOT EXISTS orafce;

CREATE SCHEMA IF NOT EXISTS owner_dunel;

-- Every login role of the family belongs to dunel_usuarios; the grants of each object go to it.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'dunel_usuarios') THEN
    CREATE ROLE dunel_usuarios NOLOGIN;
  END IF;
END $$;

GRANT USAGE ON SCHEMA owner_dunel TO dunel_usuarios;
ALTER DEFAULT PRIVILEGES IN SCHEMA owner_dunel
  GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO dunel_usuarios;
ALTER DEFAULT PRIVILEGES IN SCHEMA owner_dunel
  GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO dunel_usuarios;
ALTER DEFAULT PRIVILEGES IN SCHEMA owner_dunel
  GRANT EXECUTE ON FUNCTIONS TO dunel_usuarios;
