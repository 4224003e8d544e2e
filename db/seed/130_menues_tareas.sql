-- Zub's own tasks and its fixed menus. The start menu ZUB00001 is the menu bar: each entry opens a
-- submenu whose entries run tasks; each task entry is linked to its task, whose form code takes the
-- dispatcher to the task's form.
SET search_path = owner_dunel, oracle, pg_catalog, public;

-- Levels (access, insert, modify, delete): 5 for administration, 3 for what operators may use,
-- 1 for what everyone may use. The audit purge is protected by a task password.
INSERT INTO tareas (sistema, tarea, descripcion, permiso_acceso, permiso_alta, permiso_modi,
                    permiso_baja, clave_tarea, cod_formulario) VALUES
  ('ZUB', 'USUARIOS',              'Usuarios',                                5, 5, 5, 5, NULL, 106),
  ('ZUB', 'GRUPO_USUARIOS',        'Grupos de usuarios',                      5, 5, 5, 5, NULL, 113),
  ('ZUB', 'USUARIOSJURISDICCION',  'Usuarios por jurisdicción',               5, 5, 5, 5, NULL, 198),
  ('ZUB', 'USUARIOS_X_DELEGACION', 'Usuarios por delegación',                 5, 5, 5, 5, NULL, 193),
  ('ZUB', 'CAMB_CONTRASEÑA',       'Cambio de contraseña',                    1, 1, 1, 1, NULL, 115),
  ('ZUB', 'MENUES',                'Menúes de los sistemas',                  5, 5, 5, 5, NULL, 110),
  ('ZUB', 'TAREAS',                'Tareas de los sistemas',                  5, 5, 5, 5, NULL, 105),
  ('ZUB', 'MONITOR',               'Monitor de tareas en ejecución',          3, 5, 5, 5, NULL, 112),
  ('ZUB', 'AUDITORIA_DETALLADA',   'Auditoría detallada',                     3, 5, 5, 5, NULL, 122),
  ('ZUB', 'DEPURACION_AUDITORIA',  'Depuración de la auditoría',              5, 5, 5, 5, 'DEPURAR', 109),
  ('ZUB', 'DICCIONARIO_AUDI',      'Diccionario de datos auditados',          5, 5, 5, 5, NULL, 121),
  ('ZUB', 'PARAMETRIZACION',       'Tablas paramétricas',                     3, 5, 5, 5, NULL, 107),
  ('ZUB', 'COD_GENERALES',         'Códigos generales (configuración)',       5, 5, 5, 5, NULL, 108),
  ('ZUB', 'MENSAJES',              'Mensajes del sistema',                    5, 5, 5, 5, NULL, 111),
  ('ZUB', 'CONSULTA_VERSIONES',    'Versiones instaladas',                    1, 5, 5, 5, NULL, 197),
  ('ZUB', 'NUEVO_EJERCICIO',       'Creación de nuevo ejercicio',             5, 5, 5, 5, NULL, 123),
  -- The temporary-table purge runs under the rights of NUEVO_EJERCICIO; this row only carries
  -- its form code for the menu entry.
  ('ZUB', 'DEPURACION_TABLAS_TMP', 'Depuración de tablas temporales',         5, 5, 5, 5, NULL, 101),
  ('ZUB', 'IMPOR_EXPOR',           'Importación y exportación de archivos',   5, 5, 5, 5, NULL, 104),
  ('ZUB', 'IMPORT_PRESUP',         'Importación del presupuesto',             3, 3, 3, 3, NULL, 125),
  ('ZUB', 'BOQ_EXT_BANC',          'Importación de extractos bancarios',      3, 3, 3, 3, NULL, 194),
  ('ZUB', 'BOQ_CHEQUES',           'Importación de cheques',                  3, 3, 3, 3, NULL, 195),
  ('ZUB', 'BOQ_INGRESO',           'Importación de ingresos',                 3, 3, 3, 3, NULL, 196),
  ('ZUB', 'ULT_IMPORT_DEVEN',      'Importación de la liquidación de haberes',3, 3, 3, 3, NULL, 199),
  -- Rights of the jurisdiction picker and of the delegation lookup; no menu entry runs them.
  ('ZUB', 'JURISDICCIONES',        'Jurisdicciones',                          3, 5, 5, 5, NULL, NULL),
  ('ZUB', 'DELEGACIONES',          'Delegaciones',                            3, 5, 5, 5, NULL, NULL);

INSERT INTO menues (sistema, menu, item, titulo, menu_hijo, item_hijo, modificable) VALUES
  -- the submenus first: an entry that opens a submenu needs the submenu's first entry
  ('ZUB', 'ZUB00002', 1, 'Usuarios',                       NULL, NULL, 'N'),
  ('ZUB', 'ZUB00002', 2, 'Grupos de Usuarios',             NULL, NULL, 'N'),
  ('ZUB', 'ZUB00002', 3, '-',                              NULL, NULL, 'N'),
  ('ZUB', 'ZUB00002', 4, 'Usuarios por Jurisdicción',      NULL, NULL, 'N'),
  ('ZUB', 'ZUB00002', 5, 'Usuarios por Delegación',        NULL, NULL, 'N'),
  ('ZUB', 'ZUB00002', 6, '-',                              NULL, NULL, 'N'),
  ('ZUB', 'ZUB00002', 7, 'Cambio de Contraseña',           NULL, NULL, 'N'),
  ('ZUB', 'ZUB00003', 1, 'Menúes',                         NULL, NULL, 'N'),
  ('ZUB', 'ZUB00003', 2, 'Tareas',                         NULL, NULL, 'N'),
  ('ZUB', 'ZUB00004', 1, 'Monitor',                        NULL, NULL, 'N'),
  ('ZUB', 'ZUB00004', 2, 'Auditoría Detallada',            NULL, NULL, 'N'),
  ('ZUB', 'ZUB00004', 3, 'Depuración de Auditoría',        NULL, NULL, 'N'),
  ('ZUB', 'ZUB00004', 4, '-',                              NULL, NULL, 'N'),
  ('ZUB', 'ZUB00004', 5, 'Diccionario de Datos',           NULL, NULL, 'N'),
  ('ZUB', 'ZUB00005', 1, 'Tablas Paramétricas',            NULL, NULL, 'N'),
  ('ZUB', 'ZUB00006', 1, 'Códigos Generales',              NULL, NULL, 'N'),
  ('ZUB', 'ZUB00006', 2, 'Mensajes',                       NULL, NULL, 'N'),
  ('ZUB', 'ZUB00006', 3, 'Versiones',                      NULL, NULL, 'N'),
  ('ZUB', 'ZUB00006', 4, '-',                              NULL, NULL, 'N'),
  ('ZUB', 'ZUB00006', 5, 'Nuevo Ejercicio',                NULL, NULL, 'N'),
  ('ZUB', 'ZUB00006', 6, 'Depuración Tablas Temporales',   NULL, NULL, 'N'),
  ('ZUB', 'ZUB00007', 1, 'Módulo Importación/Exportación', NULL, NULL, 'N'),
  ('ZUB', 'ZUB00007', 2, '-',                              NULL, NULL, 'N'),
  ('ZUB', 'ZUB00007', 3, 'Importación de Presupuesto',     NULL, NULL, 'N'),
  ('ZUB', 'ZUB00007', 4, 'Extractos Bancarios',            NULL, NULL, 'N'),
  ('ZUB', 'ZUB00007', 5, 'Importación de Cheques',         NULL, NULL, 'N'),
  ('ZUB', 'ZUB00007', 6, 'Importación de Ingresos',        NULL, NULL, 'N'),
  ('ZUB', 'ZUB00007', 7, 'Liquidación de Haberes',         NULL, NULL, 'N'),
  -- the start menu: the menu bar
  ('ZUB', 'ZUB00001', 1, 'Seguridad',                      'ZUB00002', 1, 'N'),
  ('ZUB', 'ZUB00001', 2, 'Menúes y Tareas',                'ZUB00003', 1, 'N'),
  ('ZUB', 'ZUB00001', 3, 'Auditoría',                      'ZUB00004', 1, 'N'),
  ('ZUB', 'ZUB00001', 4, 'Tablas',                         'ZUB00005', 1, 'N'),
  ('ZUB', 'ZUB00001', 5, 'Administración',                 'ZUB00006', 1, 'N'),
  ('ZUB', 'ZUB00001', 6, 'Importación/Exportación',        'ZUB00007', 1, 'N');

-- Each task entry's task (positional, as the menu editor writes them).
INSERT INTO tareas_menues VALUES
  ('ZUB', 'ZUB00002', 1, 'USUARIOS'),
  ('ZUB', 'ZUB00002', 2, 'GRUPO_USUARIOS'),
  ('ZUB', 'ZUB00002', 4, 'USUARIOSJURISDICCION'),
  ('ZUB', 'ZUB00002', 5, 'USUARIOS_X_DELEGACION'),
  ('ZUB', 'ZUB00002', 7, 'CAMB_CONTRASEÑA'),
  ('ZUB', 'ZUB00003', 1, 'MENUES'),
  ('ZUB', 'ZUB00003', 2, 'TAREAS'),
  ('ZUB', 'ZUB00004', 1, 'MONITOR'),
  ('ZUB', 'ZUB00004', 2, 'AUDITORIA_DETALLADA'),
  ('ZUB', 'ZUB00004', 3, 'DEPURACION_AUDITORIA'),
  ('ZUB', 'ZUB00004', 5, 'DICCIONARIO_AUDI'),
  ('ZUB', 'ZUB00005', 1, 'PARAMETRIZACION'),
  ('ZUB', 'ZUB00006', 1, 'COD_GENERALES'),
  ('ZUB', 'ZUB00006', 2, 'MENSAJES'),
  ('ZUB', 'ZUB00006', 3, 'CONSULTA_VERSIONES'),
  ('ZUB', 'ZUB00006', 5, 'NUEVO_EJERCICIO'),
  ('ZUB', 'ZUB00006', 6, 'DEPURACION_TABLAS_TMP'),
  ('ZUB', 'ZUB00007', 1, 'IMPOR_EXPOR'),
  ('ZUB', 'ZUB00007', 3, 'IMPORT_PRESUP'),
  ('ZUB', 'ZUB00007', 4, 'BOQ_EXT_BANC'),
  ('ZUB', 'ZUB00007', 5, 'BOQ_CHEQUES'),
  ('ZUB', 'ZUB00007', 6, 'BOQ_INGRESO'),
  ('ZUB', 'ZUB00007', 7, 'ULT_IMPORT_DEVEN');
