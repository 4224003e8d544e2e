#pragma once

// A session of the program against a database of the test's own: globals reset, the base folder
// in a temporary directory (with its log folders), the message box answered by the test.
#include "core/Conexion.h"
#include "core/Globales.h"
#include "dialogs/frmMsgBox.h"
#include "platform/ui/MessageBox.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace zub::test {

inline void reiniciarGlobales()
{
    gcnPrincipal.reset();
    gcnAuditoria.reset();
    gcnAuxiliar.reset();
    gsOwner = QStringLiteral("OWNER_DUNEL");
    gsUsuario.clear();
    gsClaveBase.clear();
    gsVersion = QStringLiteral("V.1.0.0");
    gsNombrePC = QStringLiteral("PC-PRUEBA");
    gsUsuarioWindows = QStringLiteral("prueba");
    gsIdTareaActual.clear();
    glErrorOracle = 0;
    gsUltimoMensaje.clear();
    gsDetalleErrorSql.clear();
    gsPrefijoErrorSeguimiento.clear();
    gbSeguimientoSql = false;
    gbSeguimientoExtendido = false;
    gbSeguimientoPorUsuario = false;
    glNroSeguimiento = 0;
    glTimeoutSql = 1;
    frmMsgBox::clearAnswers();
    frmMsgBox::setAlMostrar(nullptr);
    ui::MessageBox::clearAnswers();
}

class Sesion final
{
public:
    explicit Sesion(bool conectarAdmin = true)
    {
        reiniciarGlobales();
        gsCarpetaBase = base.path() + QLatin1Char('/');
        for (const char *d : {"Sql", "Errores Sql", "Sql Rpt", "Errores Rpt", "Forms", "Seguimiento"})
            QDir().mkpath(gsCarpetaBase + QStringLiteral("LogsFiles/") + QString::fromLatin1(d));
        if (conectarAdmin && db.isValid())
            conectado = ConectarBaseDeDatos(gcnPrincipal, QStringLiteral("ADMIN"), QStringLiteral("admin"), gsServidor);
    }
    ~Sesion() { reiniciarGlobales(); }
    Sesion(const Sesion &) = delete;
    Sesion &operator=(const Sesion &) = delete;

    // The catalogue text of a message, as the superuser reads it.
    QString mensaje(int codigo) const
    {
        return db.valueAsSuperuser(QStringLiteral("SELECT mensaje FROM owner_dunel.errores_vb WHERE codigo_error = %1").arg(codigo));
    }

    // Everything written under LogsFiles/<carpeta>, all files joined.
    QString log(const QString &carpeta) const
    {
        QString todo;
        QDirIterator it(gsCarpetaBase + QStringLiteral("LogsFiles/") + carpeta, QDir::Files);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                todo += QString::fromUtf8(f.readAll());
        }
        return todo;
    }
    QStringList archivos(const QString &carpeta) const
    {
        return QDir(gsCarpetaBase + QStringLiteral("LogsFiles/") + carpeta).entryList(QDir::Files, QDir::Name);
    }

    // Connected, and the test's own rows and objects loaded by the superuser.
    bool preparar(const char *script) const
    {
        if (!conectado)
            return false;
        const QString error = db.execAsSuperuser(QString::fromLatin1(script));
        if (!error.isEmpty())
            qWarning("%s", qPrintable(error));
        return error.isEmpty();
    }

    TestDatabase db;
    QTemporaryDir base;
    bool conectado = false;
};

} // namespace zub::test
