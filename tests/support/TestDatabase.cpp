/*
 * Gives each test a fresh PostgreSQL database cloned from a template, and points libpq's
 * service-file lookup at it while the object lives. The constructor names the database, copies the
 * current service file with its dbname lines rewritten, creates the clone as superuser through the
 * postgres database and sets PGSERVICEFILE to the copy. The destructor restores the variable and
 * drops the clone. The superuser helpers open a fresh libpq connection per call and report errors
 * as text.
 */
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <libpq-fe.h>

#include <atomic>
#include <memory>

namespace zub::test {
namespace {

// Deleters release every libpq connection and result on each return path, including a failed
// connect, whose PGconn PQfinish must still free.
struct ConnCloser { void operator()(PGconn *c) const { PQfinish(c); } };
struct ResultCloser { void operator()(PGresult *r) const { PQclear(r); } };
using ConnPtr = std::unique_ptr<PGconn, ConnCloser>;
using ResultPtr = std::unique_ptr<PGresult, ResultCloser>;

ConnPtr connectSuper(const QByteArray &dbname, QString *error)
{
    // The superuser service is looked up in the file PGSERVICEFILE names; a dbname given here
    // overrides that service's own database.
    QByteArray info = "service=" + QByteArray(TestDatabase::superService);
    if (!dbname.isEmpty())
        info += " dbname=" + dbname;
    ConnPtr conn(PQconnectdb(info.constData()));
    if (PQstatus(conn.get()) != CONNECTION_OK) {
        *error = QStringLiteral("no se pudo conectar al clúster de pruebas (PGSERVICEFILE=%1): %2")
                     .arg(QString::fromLocal8Bit(qgetenv("PGSERVICEFILE")),
                          QString::fromUtf8(PQerrorMessage(conn.get())).trimmed());
        return {};
    }
    return conn;
}

// PQexec accepts several ;-separated statements in one string, so fixture scripts are sent whole;
// an empty return means success.
QString runScript(PGconn *conn, const QString &sql)
{
    ResultPtr res(PQexec(conn, sql.toUtf8().constData()));
    const auto st = PQresultStatus(res.get());
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK)
        return {};
    return QString::fromUtf8(PQerrorMessage(conn)).trimmed();
}

// The name is pasted unquoted into CREATE DATABASE, so it keeps only lowercase letters, digits and
// underscores, cut to 30 characters so the full name stays short. Example: "tst-Permisos" becomes
// "tst_permisos".
QString sanitize(const QString &tag)
{
    QString out = tag.toLower();
    out.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
    return out.left(30);
}

} // namespace

TestDatabase::TestDatabase(const QString &tag)
{
    // Shared across instances, so two databases made by one process get different suffixes:
    // zt_tst_permisos_4321_0, then zt_tst_permisos_4321_1.
    static std::atomic<int> counter{0};
    const QString base = tag.isEmpty() ? sanitize(QCoreApplication::applicationName()) : sanitize(tag);
    m_name = QStringLiteral("zt_%1_%2_%3").arg(base).arg(QCoreApplication::applicationPid()).arg(counter++);

    // Kept for the destructor to restore, which also runs after an early error.
    m_previousServiceFile = qgetenv("PGSERVICEFILE");
    if (m_previousServiceFile.isEmpty()) {
        m_error = QStringLiteral("PGSERVICEFILE no está definido: las pruebas de base de datos corren bajo ctest");
        return;
    }
    QFile baseFile(QString::fromLocal8Bit(m_previousServiceFile));
    if (!baseFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
        m_error = QStringLiteral("no se pudo leer %1: el clúster de pruebas no fue iniciado").arg(baseFile.fileName());
        return;
    }
    QString services = QString::fromUtf8(baseFile.readAll());
    // Every line starting with dbname= is rewritten, so each service in the copy reaches the
    // clone.
    services.replace(QRegularExpression(QStringLiteral("^dbname=.*$"), QRegularExpression::MultilineOption),
                     QStringLiteral("dbname=") + m_name);

    {
        // Scoped so the maintenance connection closes right after CREATE DATABASE.
        auto conn = connectSuper("postgres", &m_error);
        if (!conn)
            return;
        m_error = runScript(conn.get(), QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_name, QLatin1String(templateName)));
        if (!m_error.isEmpty()) {
            m_error = QStringLiteral("no se pudo crear la base de pruebas %1: %2").arg(m_name, m_error);
            return;
        }
    }

    // The file lives in m_dir, which QTemporaryDir removes along with the object.
    QFile out(m_dir.filePath(QStringLiteral("pg_service.conf")));
    if (!m_dir.isValid() || !out.open(QIODevice::WriteOnly | QIODevice::Text)) {
        m_error = QStringLiteral("no se pudo escribir el archivo de servicios de la prueba");
        return;
    }
    out.write(services.toUtf8());
    out.close();
    // The variable is switched only here, so a failure earlier leaves the environment as it was.
    qputenv("PGSERVICEFILE", QFile::encodeName(out.fileName()));
}

TestDatabase::~TestDatabase()
{
    // Restored before the drop. WITH (FORCE) ends connections still open to the clone, and any
    // failure of the drop is ignored.
    qputenv("PGSERVICEFILE", m_previousServiceFile);
    if (m_name.isEmpty())
        return;
    QString error;
    if (auto conn = connectSuper("postgres", &error))
        runScript(conn.get(), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
}

QString TestDatabase::serviceFile() const
{
    return m_dir.filePath(QStringLiteral("pg_service.conf"));
}

QString TestDatabase::execAsSuperuser(const QString &sql) const
{
    QString error;
    // A new connection per call, to this database, closed on return.
    auto conn = connectSuper(m_name.toUtf8(), &error);
    if (!conn)
        return error;
    return runScript(conn.get(), sql);
}

QString TestDatabase::valueAsSuperuser(const QString &sql, QString *error) const
{
    QString err;
    auto conn = connectSuper(m_name.toUtf8(), &err);
    if (conn) {
        ResultPtr res(PQexec(conn.get(), sql.toUtf8().constData()));
        if (PQresultStatus(res.get()) == PGRES_TUPLES_OK) {
            if (error)
                error->clear();
            // Zero rows and a null first cell both give a null QString; error, when passed, is
            // cleared on this path, so it tells success from failure.
            if (PQntuples(res.get()) == 0 || PQgetisnull(res.get(), 0, 0))
                return QString();
            return QString::fromUtf8(PQgetvalue(res.get(), 0, 0));
        }
        // Reached only when the query returned no row set; the connection's message becomes the
        // error.
        err = QString::fromUtf8(PQerrorMessage(conn.get())).trimmed();
    }
    if (error)
        *error = err;
    return QString();
}

} // namespace zub::test
