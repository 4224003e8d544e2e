-- Login roles of the demo users. The database password of a user is derived from the
-- application password: "R", the password, then the password reversed (ADMIN / admin,
-- OPERADOR / operador). Roles belong to the cluster, so this runs again on every reload.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'admin') THEN
    CREATE ROLE admin LOGIN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'operador') THEN
    CREATE ROLE operador LOGIN;
  END IF;
END $$;
ALTER ROLE admin LOGIN PASSWORD 'Radminnimda';
GRANT dunel_usuarios TO admin;
ALTER ROLE operador LOGIN PASSWORD 'Roperadorrodarepo';
GRANT dunel_usuarios TO operador;
