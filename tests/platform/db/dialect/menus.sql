-- A small menu store: two programs, a branch whose rows were inserted out of item order,
-- an installation menu, and two menus that point at each other.
CREATE TABLE owner_dunel.menues (
  sistema varchar(30) NOT NULL,
  menu varchar(30) NOT NULL,
  item numeric(2) NOT NULL,
  titulo varchar(30),
  menu_hijo varchar(30),
  item_hijo numeric(2),
  modificable varchar(1) DEFAULT 'S',
  rowid bigint GENERATED ALWAYS AS IDENTITY,
  CONSTRAINT menues_pk PRIMARY KEY (sistema, menu, item)
);
CREATE TABLE owner_dunel.usuario_menu (usuario varchar(30), sistema varchar(30), menu varchar(30), otro varchar(1));
CREATE TABLE owner_dunel.tareas_menues (
  sistema varchar(30), menu varchar(30), item numeric(2), tarea varchar(30),
  CONSTRAINT tareasmenues_menues_fk FOREIGN KEY (sistema, menu, item) REFERENCES owner_dunel.menues (sistema, menu, item));
CREATE TABLE owner_dunel.vis_tareas (
  sistema varchar(30), tarea varchar(30), descripcion varchar(60), permiso_acceso numeric(1), permiso_alta numeric(1),
  permiso_modi numeric(1), permiso_baja numeric(1), cod_formulario numeric(3), tipo_auditoria varchar(1));
CREATE FUNCTION owner_dunel.hayclavetarea(p_sistema text, p_tarea text) RETURNS numeric
  LANGUAGE sql STABLE AS $$ SELECT CASE WHEN p_tarea = 'USUARIOS' THEN 1 ELSE 0 END::numeric $$;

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
ALTER TABLE owner_dunel.menues ADD CONSTRAINT menues_menues_fk FOREIGN KEY (sistema, menu_hijo, item_hijo)
  REFERENCES owner_dunel.menues (sistema, menu, item) DEFERRABLE INITIALLY IMMEDIATE;
INSERT INTO owner_dunel.usuario_menu VALUES ('ADMIN', 'ZUB', 'ZUB00001', NULL);
INSERT INTO owner_dunel.tareas_menues VALUES
  ('ZUB', 'ZUB00002', 1, 'USUARIOS'), ('ZUB', 'ZUB00002', 3, 'SALIR'), ('ZUB', 'ZUB00003', 1, 'ACERCA'),
  ('BOQ', 'BOQ00011', 1, 'EXTRA');
INSERT INTO owner_dunel.vis_tareas VALUES
  ('ZUB', 'USUARIOS', 'Usuarios', 9, 9, 9, 9, 104, 'N'), ('ZUB', 'SALIR', 'Salir', 9, 0, 0, 0, 255, 'N'),
  ('ZUB', 'ACERCA', 'Acerca de', 9, 0, 0, 0, 101, 'N'), ('ZUB', 'NUEVA', 'Sin menú', 9, 0, 0, 0, 102, 'N'),
  ('BOQ', 'EXTRA', 'Extra', 9, 0, 0, 0, 103, 'N');

-- Code tables linked parent to child.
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
