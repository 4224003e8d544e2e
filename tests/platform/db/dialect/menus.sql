-- A small menu store: two programs, a branch whose rows were inserted out of item order,
-- an installation menu, and two menus that point at each other.
-- The schema's own tables, emptied for the fixture; the check triggers stay on, so the rows go in
-- with the checks deferred to the end of the transaction.
SET client_min_messages = warning;
BEGIN;
TRUNCATE owner_dunel.tareas_menues, owner_dunel.menues, owner_dunel.tareas, owner_dunel.usuario_menu CASCADE;
SET CONSTRAINTS ALL DEFERRED;
INSERT INTO owner_dunel.menues (sistema, menu, item, titulo, menu_hijo, item_hijo, modificable) VALUES
  ('ZUB', 'ZUB00001', 1, 'Archivo', 'ZUB00002', 1, 'N'),
  ('ZUB', 'ZUB00001', 2, 'Ayuda', 'ZUB00003', 1, 'N'),
  ('ZUB', 'ZUB00002', 3, 'Salir', NULL, NULL, 'N'),
  ('ZUB', 'ZUB00002', 1, 'Usuarios', NULL, NULL, 'N'),
  ('ZUB', 'ZUB00002', 2, '-', NULL, NULL, 'N'),
  ('ZUB', 'ZUB00003', 1, 'Acerca', NULL, NULL, 'N'),
  ('BOQ', 'BOQ00001', 1, 'Gestion', 'BOQ00002', 1, 'N'),
  ('BOQ', 'BOQ00002', 1, 'Altas', NULL, NULL, 'N'),
  ('BOQ', 'BOQ00010', 1, 'Extra', 'BOQ00011', 1, 'S'),
  ('BOQ', 'BOQ00011', 1, 'Reporte', NULL, NULL, 'S'),
  ('CIC', 'CIC00001', 1, 'Ida', 'CIC00002', 1, 'N'),
  ('CIC', 'CIC00002', 1, 'Vuelta', 'CIC00001', 1, 'N');
INSERT INTO owner_dunel.usuario_menu VALUES ('ADMIN', 'ZUB', 'ZUB00001', NULL);

INSERT INTO owner_dunel.tareas (sistema, tarea, descripcion, permiso_acceso, permiso_alta, permiso_modi, permiso_baja,
                                clave_tarea, cod_formulario, tipo_auditoria) VALUES
  ('ZUB', 'USUARIOS', 'Usuarios', 9, 9, 9, 9, 'SECRETA', 104, 'N'), ('ZUB', 'SALIR', 'Salir', 9, 0, 0, 0, NULL, 255, 'N'),
  ('ZUB', 'ACERCA', 'Acerca de', 9, 0, 0, 0, NULL, 101, 'N'), ('ZUB', 'NUEVA', 'Sin menú', 9, 0, 0, 0, NULL, 102, 'N'),
  ('BOQ', 'EXTRA', 'Extra', 9, 0, 0, 0, NULL, 103, 'N');
INSERT INTO owner_dunel.tareas_menues VALUES
  ('ZUB', 'ZUB00002', 1, 'USUARIOS'), ('ZUB', 'ZUB00002', 3, 'SALIR'), ('ZUB', 'ZUB00003', 1, 'ACERCA'),
  ('BOQ', 'BOQ00011', 1, 'EXTRA');
COMMIT;

-- Code tables linked parent to child, and tables of other forms.
DROP TABLE IF EXISTS owner_dunel.tipos_padre, owner_dunel.tipos_hijo, owner_dunel.versiones,
  owner_dunel.zub_tablas_tmp_histo_borrados, owner_dunel.recursos_usuario CASCADE;
CREATE TABLE owner_dunel.tipos_padre (codigo numeric(3), descripcion varchar(30));
CREATE TABLE owner_dunel.tipos_hijo (codigo_hijo numeric(3), codigo numeric(3), descripcion varchar(30));
INSERT INTO owner_dunel.tipos_padre VALUES (1, 'Uno'), (2, 'Dos'), (3, 'Tres');
INSERT INTO owner_dunel.tipos_hijo VALUES (12, 1, 'Uno-b'), (11, 1, 'Uno-a'), (31, 3, 'Tres-a');

CREATE TABLE owner_dunel.versiones (prefijosistema varchar(3), version varchar(20), fecha timestamp(0));
INSERT INTO owner_dunel.versiones VALUES ('ZUB', '1.0', '2024-03-05 14:07:09'), ('BOQ', '2.1', NULL),
  ('WEQ', '3.0', NULL), ('ZUB', '1.1', NULL), ('XXX', '0.1', NULL);
CREATE TABLE owner_dunel.zub_tablas_tmp_histo_borrados (secuencia numeric(8), usuario numeric(6),
  codigo_tabla varchar(30), usuario_borrado numeric(6), fecha timestamp(0));
CREATE TABLE owner_dunel.recursos_usuario (recurso varchar(30), usuario varchar(30));
