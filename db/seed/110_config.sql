-- Configuration of the demo installation: every start-up and trace parameter, plus the ones the
-- start window and the main window read. `modificable` 'S' = ordinary administrators may change it.
SET search_path = owner_dunel, oracle, pg_catalog, public;

INSERT INTO config (sistema, nombre_parametro, descripcion, contenido, modificable) VALUES
  -- start-up
  ('ZUB', 'OWNER_DB',             'Dueño del esquema de tablas del sistema',                  'OWNER_DUNEL', 'N'),
  ('ZUB', 'COLOR_LABEL',          'Color de las etiquetas de los formularios (número RGB)',   '8388608', 'S'),
  ('ZUB', 'TABLESPACE_TEMPORAL',  'Espacio de tablas temporal de las cuentas nuevas',         'TEMP', 'N'),
  ('ZUB', 'RPTORGANISMO',         'Organismo que figura en los reportes',                     'Gobierno Municipal', 'S'),
  ('ZUB', 'RPTNOMBREORG',         'Nombre del organismo en los reportes',                     'Municipalidad de Valle Claro', 'S'),
  ('ZUB', 'MUNICIPALIDAD',        'Nombre de la municipalidad (título del sistema principal)','Municipalidad de Valle Claro', 'S'),
  ('ZUB', 'TIMER_ABM',            'Minutos de inactividad tras los que se cancela una edición','10', 'S'),
  ('ZUB', 'COD_LOCALIDAD',        'Código de la localidad',                                   '1001', 'S'),
  ('ZUB', 'COD_PROVINCIA',        'Código de la provincia',                                   '06', 'S'),
  ('ZUB', 'COD_NACIONALIDAD',     'Código de la nacionalidad',                                '1', 'S'),
  ('ZUB', 'LIMITE_AVISO_FILTROS', 'Cantidad de registros a partir de la cual un filtro avisa', '5000', 'S'),
  ('ZUB', 'CALLE_POSTAL',         'Calle del domicilio postal',                               'Av. Libertad', 'S'),
  ('ZUB', 'NRO_POSTAL',           'Número del domicilio postal',                              '1250', 'S'),
  ('ZUB', 'CODPOS',               'Código postal',                                            '7600', 'S'),
  -- trace and slow statements
  ('ZUB', 'TIMEOUT_SQL',          'Segundos a partir de los cuales una sentencia se registra como lenta', '5', 'S'),
  ('ZUB', 'SEGUIMIENTO_SQL',      'Seguimiento de sentencias: FULL, USUARIO o DESHABILITADO', 'DESHABILITADO', 'S'),
  ('ZUB', 'SEGUIMIENTO_SQL_EXTENDIDO', 'Seguimiento extendido (S/N)',                         'N', 'S'),
  -- main window and accounts
  ('ZUB', 'AMBIENTE',             'Ambiente de la instalación: PRODUCCION, PRUEBA o CAPACITACION', 'PRUEBA', 'N'),
  ('ZUB', 'TOT_ADMI',             'Cantidad de usuarios administradores permitidos',          '3', 'N'),
  ('ZUB', 'VERSION_ORACLE',       'Versión del motor de base de datos',                       '10G', 'N'),
  ('ZUB', 'TABLESPACE_USUARIOS',  'Espacio de tablas de las cuentas nuevas',                  'USERS', 'N');

INSERT INTO localidades (codigo, descripcion) VALUES
  ('1001', 'Valle Claro'),
  ('1002', 'Puerto Sereno');
