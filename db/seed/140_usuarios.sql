-- Demo groups and users. ADMIN (application password "admin") holds every right; OPERADOR
-- (application password "operador") holds operator levels, with two task restrictions: read-only
-- access to the users-by-delegation task, which its levels alone would not open, and no access
-- to the monitor, which its levels alone would open. Their login roles are made in 900_demo_users.
SET search_path = owner_dunel, oracle, pg_catalog, public;

INSERT INTO grupos_usuarios VALUES
  ('ADMINISTRADORES', 'Administradores del sistema', 8, 8, 8, 8),
  ('OPERADORES',      'Operadores',                  3, 3, 3, 3);

INSERT INTO usuarios (usuario, nombre, grupo_usuario, permiso_acceso, permiso_alta, permiso_modi,
                      permiso_baja, estado_usuario, tipo_usuario, esbasegrupo, seguimiento_sql) VALUES
  ('ADMIN',              'Administrador de demostración', 'ADMINISTRADORES', 8, 8, 8, 8, 'N', 'A', 'N', 'N'),
  ('OPERADOR',           'Operador de demostración',      'OPERADORES',      3, 3, 3, 3, 'N', 'O', 'N', 'N'),
  -- base users of the groups: rows only, without a database account
  ('UG_ADMINISTRADORES', 'Administradores del sistema',   'ADMINISTRADORES', 8, 8, 8, 8, 'S', 'O', 'S', 'N'),
  ('UG_OPERADORES',      'Operadores',                    'OPERADORES',      3, 3, 3, 3, 'S', 'O', 'S', 'N');

INSERT INTO grupo_usuario_menu VALUES
  ('ADMINISTRADORES', 'ZUB', 'ZUB00001', NULL),
  ('OPERADORES',      'ZUB', 'ZUB00001', NULL);

INSERT INTO usuario_menu VALUES
  ('ADMIN',              'ZUB', 'ZUB00001', NULL),
  ('OPERADOR',           'ZUB', 'ZUB00001', NULL),
  ('UG_ADMINISTRADORES', 'ZUB', 'ZUB00001', NULL),
  ('UG_OPERADORES',      'ZUB', 'ZUB00001', NULL);

INSERT INTO restricciones_usuario VALUES
  ('OPERADOR', 'ZUB', 'USUARIOS_X_DELEGACION', 5, 0, 0, 0),
  ('OPERADOR', 'ZUB', 'MONITOR',               0, 0, 0, 0);
