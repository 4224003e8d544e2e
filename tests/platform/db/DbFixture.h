#pragma once

// The small schema the database-layer tests work on, and the demo administrator's connection text.
#include "platform/db/Connection.h"
#include "support/TestDatabase.h"

#include <QString>

namespace zub::test {

inline const QString adminConnectionText = QStringLiteral("Provider=MSDASQL;;DSN=Oracle;UID=ADMIN;PWD=Radminnimda");

// padres: three rows 1 Uno, 2 Dos, 3 O'Brien; hijos refers to padres (row 100 -> 1) and carries the
// trailing rowid column of tables addressed by ROWID; sec_hijos a sequence; duplicar a procedure
// with an input/output and an output parameter; registrar one without outputs; doble a function.
inline QString createFixture(const TestDatabase &db)
{
    return db.execAsSuperuser(QStringLiteral(R"sql(
        CREATE TABLE owner_dunel.padres (cod numeric(4) PRIMARY KEY, nombre varchar(30) NOT NULL,
                                         importe numeric(12,2), alta timestamp(0));
        CREATE TABLE owner_dunel.hijos (cod numeric(6) PRIMARY KEY,
                                        padre numeric(4) REFERENCES owner_dunel.padres,
                                        obs varchar(40),
                                        rowid bigint GENERATED ALWAYS AS IDENTITY);
        CREATE TABLE owner_dunel.diferida (k int UNIQUE DEFERRABLE INITIALLY DEFERRED);
        CREATE SEQUENCE owner_dunel.sec_hijos;
        INSERT INTO owner_dunel.padres VALUES (1, 'Uno', 10.5, '2024-03-05 14:07:09'), (2, 'Dos', NULL, NULL),
                                              (3, 'O''Brien', 3, NULL);
        INSERT INTO owner_dunel.hijos (cod, padre, obs) VALUES (100, 1, 'hijo');
        CREATE PROCEDURE owner_dunel.duplicar(INOUT p_texto varchar, OUT p_largo int) LANGUAGE plpgsql AS $$
        BEGIN p_largo := length(p_texto); p_texto := p_texto || p_texto; END $$;
        CREATE PROCEDURE owner_dunel.registrar(p_obs varchar) LANGUAGE plpgsql AS $$
        BEGIN INSERT INTO owner_dunel.hijos (cod, padre, obs) VALUES (200, 2, p_obs); END $$;
        CREATE FUNCTION owner_dunel.doble(n int) RETURNS int LANGUAGE sql AS $$ SELECT n * 2 $$;
        GRANT ALL ON ALL TABLES IN SCHEMA owner_dunel TO dunel_usuarios;
        GRANT ALL ON ALL SEQUENCES IN SCHEMA owner_dunel TO dunel_usuarios;
        GRANT CREATE ON SCHEMA owner_dunel TO admin;
    )sql"));
}

} // namespace zub::test
