/*
 * Checks the configuration loaders. CargarParametrosGenerales reads the start-up parameters listed
 * by ParametrosDeInicio from the config table into globals and stops at the first missing or
 * unreadable one with that parameter's message. GetParametroConfig and
 * GetParametroConfigConDefecto read a single parameter, and CargarParametrosSeguimiento sets the
 * SQL trace flags and timeout. Each test opens a Sesion and edits config, usuarios or schema rows
 * as superuser to build its case before calling the loader.
 */
#include "CoreFixture.h"

#include "core/Configuracion.h"
#include "core/ConsultasSql.h"
#include "platform/db/sql/Tokenizer.h"

#include <QtTest>

using namespace zub;
using zub::test::Sesion;

// The start-up parameters into their globals, each missing one stopping the load with its own
// message, and the trace settings.
class tst_configuracion final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadsEveryStartupParameter()
    {
        Sesion s;
        QVERIFY2(s.conectado, qPrintable(s.db.error()));
        // With the demo configuration every parameter is present, so the load succeeds for ADMIN
        // without any box.
        QVERIFY(CargarParametrosGenerales(QStringLiteral("ADMIN")));
        QVERIFY(frmMsgBox::mostrados().isEmpty());
        QCOMPARE(gsOwner, QStringLiteral("OWNER_DUNEL"));
        QCOMPARE(glColorLabel, 8388608);
        QCOMPARE(gsTablespaceTemporal, QStringLiteral("TEMP"));
        QCOMPARE(gsRptOrganismo, QStringLiteral("Gobierno Municipal"));
        QCOMPARE(gsRptNombreOrg, QStringLiteral("Municipalidad de Valle Claro"));
        QCOMPARE(gsMunicipalidad, QStringLiteral("Municipalidad de Valle Claro"));
        QCOMPARE(giMinutosInactividad, qint16(10));
        QCOMPARE(gsCodLocalidad, QStringLiteral("1001"));
        QCOMPARE(gsLocalidad, QStringLiteral("Valle Claro"));
        QCOMPARE(gsCodProvincia, QStringLiteral("06"));
        QCOMPARE(giCodNacionalidad, qint16(1));
        QCOMPARE(gsLimiteAvisoFiltros, QStringLiteral("5000"));
        QCOMPARE(gsCallePostal, QStringLiteral("Av. Libertad"));
        QCOMPARE(gsNroPostal, QStringLiteral("1250"));
        QCOMPARE(gsCodPostal, QStringLiteral("7600"));
    }

    void eachMissingParameterStopsWithItsMessage_data()
    {
        QTest::addColumn<QString>("parametro");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("parametroMensaje");
        // Parameters with message code 0 raise no message when missing, so they get no row here.
        for (const ParametroInicio &p : ParametrosDeInicio()) {
            if (p.codigoMensaje == 0)
                continue;
            // parametroMensaje may be null, and it then becomes an empty string so that no
            // substitution is made.
            QTest::newRow(p.nombre) << QString::fromLatin1(p.nombre) << int(p.codigoMensaje)
                                    << (p.parametroMensaje ? QString::fromLatin1(p.parametroMensaje) : QString());
        }
    }
    void eachMissingParameterStopsWithItsMessage()
    {
        QFETCH(QString, parametro);
        QFETCH(int, codigo);
        QFETCH(QString, parametroMensaje);
        Sesion s;
        QVERIFY2(s.conectado, qPrintable(s.db.error()));
        const QString error = s.db.execAsSuperuser(
            QStringLiteral("DELETE FROM owner_dunel.config WHERE nombre_parametro = %1").arg(db::sql::quoteLiteral(parametro)));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // gsCodPostal is used as a sentinel. Because it is read after the other parameters, it
        // keeps this value when any earlier parameter is missing.
        gsCodPostal = QStringLiteral("sin leer");

        frmMsgBox::setNextAnswer(1);
        QVERIFY(!CargarParametrosGenerales(QStringLiteral("ADMIN")));
        const auto vistos = frmMsgBox::mostrados();
        QCOMPARE(vistos.size(), 1);
        // The expected text is the catalogue message for the code with its first '@' replaced by
        // the parameter text, so a template "A @ B" with "P" becomes "A P B".
        QString esperado = s.mensaje(codigo);
        QVERIFY(!esperado.isEmpty());
        if (!parametroMensaje.isEmpty())
            esperado.replace(esperado.indexOf(QLatin1Char('@')), 1, parametroMensaje);
        QCOMPARE(vistos.first().mensaje, esperado);
        // Messages without parameter text must not contain a placeholder either.
        QVERIFY(!vistos.first().mensaje.contains(QLatin1Char('@')));
        // Nothing after the missing parameter was read.
        if (parametro != QLatin1String("CODPOS"))
            QCOMPARE(gsCodPostal, QStringLiteral("sin leer"));
    }

    void defaultsAndBadValues()
    {
        Sesion s;
        QVERIFY2(s.conectado, qPrintable(s.db.error()));
        // The temporary tablespace has a default and is never missing.
        QString error = s.db.execAsSuperuser(QStringLiteral("DELETE FROM owner_dunel.config WHERE nombre_parametro = 'TABLESPACE_TEMPORAL'"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(CargarParametrosGenerales(QStringLiteral("ADMIN")));
        // A missing row falls back to temporary_data instead of stopping the load.
        QCOMPARE(gsTablespaceTemporal, QStringLiteral("temporary_data"));

        // A number that is not one refuses the log-in with the parameter's own message.
        error = s.db.execAsSuperuser(QStringLiteral("UPDATE owner_dunel.config SET contenido = 'diez' WHERE nombre_parametro = 'TIMER_ABM'"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        frmMsgBox::setNextAnswer(1);
        QVERIFY(!CargarParametrosGenerales(QStringLiteral("ADMIN")));
        QCOMPARE(frmMsgBox::mostrados().last().mensaje, s.mensaje(114));
    }

    void ownerFunctionDecidesTheSchema()
    {
        Sesion s;
        QVERIFY2(s.conectado, qPrintable(s.db.error()));
        // A second schema copies config with a different MUNICIPALIDAD, and usuario_owner maps
        // ADMIN to it, so the loader takes both the owner and the parameters from that schema.
        const QString error = s.db.execAsSuperuser(QStringLiteral(
            "CREATE SCHEMA otro_owner; GRANT USAGE ON SCHEMA otro_owner TO dunel_usuarios;"
            "CREATE TABLE otro_owner.config AS SELECT * FROM owner_dunel.config;"
            "UPDATE otro_owner.config SET contenido = 'Otra Municipalidad' WHERE nombre_parametro = 'MUNICIPALIDAD';"
            "CREATE TABLE otro_owner.localidades AS SELECT * FROM owner_dunel.localidades;"
            "GRANT SELECT ON ALL TABLES IN SCHEMA otro_owner TO dunel_usuarios;"
            "INSERT INTO owner_dunel.usuario_owner VALUES ('ADMIN', 'OTRO_OWNER');"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(CargarParametrosGenerales(QStringLiteral("ADMIN")));
        QCOMPARE(gsOwner, QStringLiteral("OTRO_OWNER"));
        QCOMPARE(gsMunicipalidad, QStringLiteral("Otra Municipalidad"));
        // NombreConOwner puts gsOwner and a dot in front of the name and keeps the name's case.
        QCOMPARE(NombreConOwner(QStringLiteral("usuarios")), QStringLiteral("OTRO_OWNER.usuarios"));
    }

    void singleParameterReaders()
    {
        Sesion s;
        QVERIFY2(s.conectado, qPrintable(s.db.error()));
        // The rows are a parameter under the lower-case system zub, a name with an apostrophe, and
        // a NULL content.
        const QString error = s.db.execAsSuperuser(QStringLiteral(
            "INSERT INTO owner_dunel.config VALUES ('zub', 'SOLO_MINUSCULA', NULL, 'valor', 'S'),"
            " ('ZUB', 'D''ANGELO', NULL, 'con apóstrofo', 'S'), ('ZUB', 'VACIO', NULL, NULL, 'S')"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The system is compared exactly by one reader and without case by the other.
        QCOMPARE(GetParametroConfigConDefecto(QStringLiteral("ZUB"), QStringLiteral("solo_minuscula"), QStringLiteral("d")),
                 QStringLiteral("valor"));
        QString valor = QStringLiteral("intacto");
        frmMsgBox::setNextAnswer(1);
        // Without a system argument the exact comparison misses the zub row. valor is left intact
        // and message 47 is shown.
        QVERIFY(!GetParametroConfig(valor, QStringLiteral("SOLO_MINUSCULA"), 47));
        QCOMPARE(valor, QStringLiteral("intacto"));
        QCOMPARE(frmMsgBox::mostrados().last().mensaje, s.mensaje(47));
        QVERIFY(GetParametroConfig(valor, QStringLiteral("SOLO_MINUSCULA"), 47, QStringLiteral("zub")));
        QCOMPARE(valor, QStringLiteral("valor"));
        // An apostrophe in the name reaches the database intact; a null content reads as empty.
        QVERIFY(GetParametroConfig(valor, QStringLiteral("D'ANGELO"), 47));
        QCOMPARE(valor, QStringLiteral("con apóstrofo"));
        // The case-insensitive reader also matches the name, so d'angelo finds D'ANGELO.
        QCOMPARE(GetParametroConfigConDefecto(QStringLiteral("zub"), QStringLiteral("d'angelo"), QString()), QStringLiteral("con apóstrofo"));
        QVERIFY(GetParametroConfig(valor, QStringLiteral("VACIO"), 47));
        QCOMPARE(valor, QString());
        // A missing parameter simply returns the default and shows no box.
        QCOMPARE(GetParametroConfigConDefecto(QStringLiteral("ZUB"), QStringLiteral("NO_EXISTE"), QStringLiteral("def")), QStringLiteral("def"));
        qint32 numero = 0;
        // The qint32 overload converts the stored content to a number.
        QVERIFY(GetParametroConfig(numero, QStringLiteral("COLOR_LABEL"), 360));
        QCOMPARE(numero, 8388608);
    }

    void traceSettings_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("marcaUsuario"); // "" null, "-" no column
        QTest::addColumn<QString>("extendido");
        QTest::addColumn<bool>("traza");
        QTest::addColumn<bool>("porUsuario");
        QTest::addColumn<bool>("extendidoEsperado");
        // The trace is on only for FULL in upper case, or for USUARIO when the user's flag is 'S'.
        // The per-user flag is set only in the USUARIO case, and the extended flag counts only
        // while the trace is on.
        QTest::newRow("disabled") << "DESHABILITADO" << "S" << "S" << false << false << false;
        QTest::newRow("full") << "FULL" << "N" << "S" << true << false << true;
        QTest::newRow("full without extended") << "FULL" << "N" << "N" << true << false << false;
        QTest::newRow("lower-case full is off") << "full" << "S" << "S" << false << false << false;
        QTest::newRow("user flag S") << "USUARIO" << "S" << "N" << true << true << false;
        QTest::newRow("user flag N") << "USUARIO" << "N" << "S" << false << false << false;
        QTest::newRow("user flag null") << "USUARIO" << "" << "S" << false << false << false;
        QTest::newRow("no user column") << "USUARIO" << "-" << "S" << false << false << false;
    }
    void traceSettings()
    {
        QFETCH(QString, modo);
        QFETCH(QString, marcaUsuario);
        QFETCH(QString, extendido);
        QFETCH(bool, traza);
        QFETCH(bool, porUsuario);
        QFETCH(bool, extendidoEsperado);
        Sesion s;
        QVERIFY2(s.conectado, qPrintable(s.db.error()));
        QString sql = QStringLiteral("UPDATE owner_dunel.config SET contenido = %1 WHERE nombre_parametro = 'SEGUIMIENTO_SQL';"
                                     "UPDATE owner_dunel.config SET contenido = %2 WHERE nombre_parametro = 'SEGUIMIENTO_SQL_EXTENDIDO';")
                          .arg(db::sql::quoteLiteral(modo), db::sql::quoteLiteral(extendido));
        // "-" drops the column so that the loader must cope with it being absent, and an empty
        // mark stores NULL.
        if (marcaUsuario == QLatin1String("-"))
            sql += QStringLiteral("ALTER TABLE owner_dunel.usuarios DROP COLUMN seguimiento_sql;");
        else
            sql += QStringLiteral("UPDATE owner_dunel.usuarios SET seguimiento_sql = %1 WHERE usuario = 'ADMIN';")
                       .arg(marcaUsuario.isEmpty() ? QStringLiteral("NULL") : db::sql::quoteLiteral(marcaUsuario));
        const QString error = s.db.execAsSuperuser(sql);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        CargarParametrosSeguimiento();
        QCOMPARE(gbSeguimientoSql, traza);
        QCOMPARE(gbSeguimientoPorUsuario, porUsuario);
        QCOMPARE(gbSeguimientoExtendido, extendidoEsperado);
        // The demo's TIMEOUT_SQL reads as 5 in every case.
        QCOMPARE(glTimeoutSql, 5);
        QVERIFY(frmMsgBox::mostrados().isEmpty());
        // Turned off so that the trace does not stay on for the next rows.
        gbSeguimientoSql = false;
    }

    void missingTraceParametersTakeTheirDefaults()
    {
        Sesion s;
        QVERIFY2(s.conectado, qPrintable(s.db.error()));
        const QString error = s.db.execAsSuperuser(QStringLiteral("DELETE FROM owner_dunel.config WHERE nombre_parametro LIKE 'SEGUIMIENTO%' OR nombre_parametro = 'TIMEOUT_SQL'"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The sentinel 99 shows that the default of 1 is written rather than the old value being
        // kept.
        glTimeoutSql = 99;
        CargarParametrosSeguimiento();
        QCOMPARE(glTimeoutSql, 1);
        QVERIFY(!gbSeguimientoSql);
        QVERIFY(frmMsgBox::mostrados().isEmpty());
    }
};

// QTEST_MAIN builds the main that runs every private slot in turn. The .moc include is needed
// because the Q_OBJECT class lives in a .cpp file.
QTEST_MAIN(tst_configuracion)
#include "tst_configuracion.moc"
