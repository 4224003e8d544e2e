-- The programs of the family. `sistema` holds each program's name, the value that every `sistema`
-- column of the family carries for it (this program's name and code are both "ZUB"); the menu
-- editor derives the three-letter code from the name. Every row carries the same family role.
SET search_path = owner_dunel, oracle, pg_catalog, public;

INSERT INTO sistemas (sistema, descripcion, rol) VALUES
  ('ZUB',      'ZUB',      'DUNEL_USUARIOS'),
  ('Drumal',   'Drumal',   'DUNEL_USUARIOS'),
  ('Velquia',  'Velquia',  'DUNEL_USUARIOS'),
  ('Orbanto',  'Orbanto',  'DUNEL_USUARIOS'),
  ('Sefrin',   'Sefrin',   'DUNEL_USUARIOS'),
  ('Lumarco',  'Lumarco',  'DUNEL_USUARIOS'),
  ('Tavisco',  'Tavisco',  'DUNEL_USUARIOS'),
  ('Haldera',  'Haldera',  'DUNEL_USUARIOS'),
  ('Pexolia',  'Pexolia',  'DUNEL_USUARIOS'),
  ('Gumbril',  'Gumbril',  'DUNEL_USUARIOS'),
  ('Norvella', 'Norvella', 'DUNEL_USUARIOS');
