#pragma once

// A start-up of the program against a database of the test's own: the one-copy lock in a folder of
// the test's own (tests run side by side), the command line given, the main window removed
// without asking when the test ends.
#include "core/CoreFixture.h"
#include "core/Conexion.h"
#include "core/Globales.h"
#include "dialogs/frmMsgBox.h"
#include "platform/sys/SystemNames.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"
#include "startup/DunelMain.h"
#include "startup/Glob_ZUB.h"
#include "startup/frmInicio.h"
#include "startup/frmPosInicio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <libpq-fe.h>

namespace zub::test {

// A session of the user opened by another client process, published as the program's
// connections publish themselves: program, process, desktop user, workstation.
class OtraSesion final
{
public:
    OtraSesion(const QString &usuario, const QString &clave, const QString &terminal)
    {
        const QByteArray info = "service=Oracle user=" + usuario.toLower().toUtf8() + " password=" + ArmarClaveBaseDatos(clave).toUtf8()
            + " application_name=zubotra|99999|otro|" + terminal.toUtf8();
        m_conexion = PQconnectdb(info.constData());
    }
    ~OtraSesion() { PQfinish(m_conexion); }
    OtraSesion(const OtraSesion &) = delete;
    OtraSesion &operator=(const OtraSesion &) = delete;

    bool abierta() const { return PQstatus(m_conexion) == CONNECTION_OK; }
    int pid() const { return PQbackendPID(m_conexion); }
    QString error() const { return QString::fromUtf8(PQerrorMessage(m_conexion)); }

private:
    PGconn *m_conexion = nullptr;
};

// Gives the process a runtime folder of its own, so the one-copy lock of one test program never
// meets another's.
inline void carpetaDeEjecucionPropia()
{
    static QTemporaryDir carpeta;
    QFile::setPermissions(carpeta.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(carpeta.path()));
}

// Removes every loaded form without running its unload handlers (message 61 and the rest).
inline void descargarFormularios()
{
    const QList<ui::Form *> formularios = ui::Form::loadedForms();
    for (ui::Form *f : formularios)
        delete f;
    QCoreApplication::processEvents();
}

class Arranque final
{
public:
    Arranque() : sesion(false) { QCoreApplication::processEvents(); }
    ~Arranque()
    {
        descargarFormularios();
        LiberarInstancia();
        giCodFormulario = 0;
    }
    Arranque(const Arranque &) = delete;
    Arranque &operator=(const Arranque &) = delete;

    // The four words of the family's main program, for `usuario` / `clave`.
    void lineaDe(const QString &usuario, const QString &clave)
    {
        setLineaDeComandos(usuario + QStringLiteral(" ") + clave + QStringLiteral(" ") + gsCarpetaBase
                           + QStringLiteral(" 1.0.0"));
    }

    QString valor(const QString &sql) const { return sesion.db.valueAsSuperuser(sql); }
    QString ejecutar(const QString &sql) const { return sesion.db.execAsSuperuser(sql); }

    Sesion sesion;
};

// The captions of the plain message boxes asked so far.
inline QStringList preguntasSimples()
{
    QStringList textos;
    const auto preguntas = ui::MessageBox::asked();
    for (const auto &p : preguntas)
        textos << p.prompt;
    return textos;
}

inline QStringList mensajesMostrados()
{
    QStringList textos;
    const auto mostrados = frmMsgBox::mostrados();
    for (const auto &m : mostrados)
        textos << m.mensaje;
    return textos;
}

} // namespace zub::test
