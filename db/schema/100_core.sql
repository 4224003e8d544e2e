-- Core tables every part of the program reads: configuration, the message catalogue, the session
-- statements run on each new connection, localities, named counters and the owner lookup.
SET search_path = owner_dunel, oracle, pg_catalog, public;

-- Configuration parameters of every program of the family. The configuration form binds the first
-- four columns by position, so the order is fixed.
CREATE TABLE config (
  sistema          varchar(20)  NOT NULL,
  nombre_parametro varchar(30)  NOT NULL,
  descripcion      varchar(100),
  contenido        varchar(255),
  modificable      varchar(1),
  CONSTRAINT config_pk PRIMARY KEY (sistema, nombre_parametro)
);

-- The numbered messages. The message form reads SELECT * and binds all nine columns by position.
-- Button sets 5 and default 768 are offered by that form, so no CHECK refuses them here.
CREATE TABLE errores_vb (
  codigo_error  numeric(5,0)  NOT NULL,
  mensaje       varchar(1000) NOT NULL,
  boton         numeric(1,0)  NOT NULL,
  tipo_ventana  numeric(2,0)  NOT NULL,
  boton_default numeric(3,0)  NOT NULL,
  titulo        varchar(60)   NOT NULL,
  help          varchar(255),
  sistema       varchar(20),
  captions      varchar(100),
  CONSTRAINT errores_vb_pk PRIMARY KEY (codigo_error)
);

-- Statements run on every new connection, for every program ('TODOS') or for one, and per user.
-- Both are read unqualified, so they resolve through the search path of every family user.
CREATE TABLE parametrosbase (
  queryparametro varchar(2000) NOT NULL,
  habilitado     varchar(1)    NOT NULL,
  sistema        varchar(20)   NOT NULL
);

CREATE TABLE parametrosbasexusuario (
  queryparametro varchar(2000) NOT NULL,
  habilitado     varchar(1)    NOT NULL,
  sistema        varchar(20)   NOT NULL,
  usuario        varchar(30)   NOT NULL
);

CREATE TABLE localidades (
  codigo      varchar(10) NOT NULL,
  descripcion varchar(60),
  CONSTRAINT localidades_pk PRIMARY KEY (codigo)
);

-- Named counters. Created by a positional INSERT of three values, so the order is fixed.
CREATE TABLE secuencias (
  dominio     varchar(30)   NOT NULL,
  valor       numeric(10,0) NOT NULL,
  descripcion varchar(100),
  CONSTRAINT secuencias_pk PRIMARY KEY (dominio)
);

-- The schema a user works in. A user listed in usuario_owner works in the schema named there;
-- everyone else in the configured owner. Upper case, as the program compares it with OWNER_DUNEL.
CREATE TABLE usuario_owner (
  usuario varchar(30) NOT NULL,
  owner   varchar(30) NOT NULL,
  CONSTRAINT usuario_owner_pk PRIMARY KEY (usuario)
);

CREATE FUNCTION ownerdeusuario(p_usuario text, p_owner text) RETURNS text
  LANGUAGE sql STABLE
  SET search_path = owner_dunel, pg_catalog
AS $$
  SELECT upper(coalesce((SELECT uo.owner FROM usuario_owner uo WHERE uo.usuario = upper(p_usuario)),
                        p_owner))
$$;
