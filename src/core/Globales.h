#pragma once

// The session context: one process-wide variable per name, living for the whole run.
// Everything here is plain data; the procedures that set each value say so in their headers.

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QObject;

namespace zub {

// A connection variable of the program: empty until ConectarBaseDeDatos creates its object,
// empty again after CerrarSession / DeshacerTransaccion release it.
using ConexionPtr = std::shared_ptr<db::Connection>;
using RecordsetPtr = db::RecordsetPtr;

// --- run and user -----------------------------------------------------------------------------
inline bool gbEnDesarrollo = false;      // development flag
inline QString gsTipoUsuario;            // "A" administrator, "O" operator
inline QString gsRowidAcceso;            // row id of the session's own audit row ("ACCESO")
inline QString gsUsuarioWindows;         // logon name of the desktop user
inline QString gsVersion;                // version text (command line, then "V." + numbers)
inline qint16 giMinutosInactividad = 1;  // idle minutes before an open edit is cancelled
inline QStringList gvArgumentos;         // command-line words, element 0 empty
inline QString gsUsuario;                // family user name, upper case
inline QString gsClaveBase;              // the user's database password (derived form)
inline qint16 giCodUsuario = 0;          // usuarios.cod_usuario of the user
inline QString gsNombrePC;               // workstation name
inline QString gsServidor;               // "server_dunel"; not part of the connection text
inline QString gsCarpetaBase;            // base folder of the installation, ends in "/"

// --- connections ------------------------------------------------------------------------------
inline ConexionPtr gcnPrincipal;  // default connection of every data-access call
inline ConexionPtr gcnAuditoria;  // audit rows, in their own transactions
inline ConexionPtr gcnAuxiliar;   // account deletions and one lookup list
inline QString gsCadenaConexion;  // connection text of the connection being opened
inline QString gsConexionOdbc;    // the user's connection text (report connection)

// --- start-up parameters (table config) ---------------------------------------------------------
inline QString gsOwner = QStringLiteral("OWNER_DUNEL"); // schema owner of the shared tables
inline qint32 glColorLabel = 0;
inline QString gsTablespaceTemporal;
inline QString gsRptOrganismo;
inline QString gsRptNombreOrg;
inline QString gsMunicipalidad;
inline QString gsCodLocalidad;
inline QString gsLocalidad;
inline QString gsCodProvincia;
inline qint16 giCodNacionalidad = 0;
inline QString gsLimiteAvisoFiltros;
inline QString gsCallePostal;
inline QString gsNroPostal;
inline QString gsCodPostal;

// --- shared state of the run ------------------------------------------------------------------
inline RecordsetPtr grecMenuesSistemaMenues;
inline RecordsetPtr grecMenuesSistemaUsuarios;
inline QPointer<QObject> gobjArbolSistemaMenues;
inline QPointer<QObject> gobjArbolSistemaUsuarios;
inline bool gbMenuesSistemaMenuesCargado = false;
inline bool gbMenuesSistemaUsuariosCargado = false;
inline QString gsTablaGenerica;
inline qint16 giEjercicio = 0;
inline qint16 giAnioActual = 0;
inline QString gsUltimoReporte;
inline QString gsIdTareaActual;

// --- statements, messages and trace -----------------------------------------------------------
inline qint32 glErrorOracle = 0;           // Oracle number of the last failed statement, 0 after success
inline QString gsUltimoMensaje;            // text of the last message shown
inline QString gsDetalleErrorSql;          // description of the last failed EjecutarSQL statement
inline QString gsPrefijoErrorSeguimiento;  // " ERROR:[...]" of the statement being traced
inline bool gbSeguimientoSql = false;      // SQL trace on
inline qint32 glNroSeguimiento = 0;        // running number of trace records
inline bool gbSeguimientoExtendido = false;
inline bool gbSeguimientoPorUsuario = false;
inline qint32 glTimeoutSql = 1;            // slow-statement threshold, seconds

// The connection a data-access call runs on: the one given, or gcnPrincipal when none is.
inline db::Connection *ConexionODefecto(const ConexionPtr &conexion)
{
    return conexion ? conexion.get() : gcnPrincipal.get();
}

} // namespace zub
