#pragma once

// Menu rows of users and groups, the generated menus of every program, the names and codes of
// the family's programs, opening files and programs, and the number of administrators.

#include "core/Globales.h"

#include <QString>
#include <optional>

class QObject;

namespace zub::ui {
class TreeView;
}

namespace zub {

bool BorrarRestriccionesUsuario(const QString &usuario);
// tipo "USUARIOS" (any case) works on the user's rows, anything else on the group's.
bool BorrarMenuesUsuarioOGrupo(const QString &tipo, const QString &codigo, const QString &sistema, const QString &menu,
                               bool todos);
bool BorrarUsuario(const QString &usuario);
bool InsertarMenuUsuarioOGrupo(const QString &tipo, const QString &codigo, const QString &sistema, const QString &menu);

// The statement of the generated menus of every program (modo 0 all, 1 the editable ones, 2 the
// fixed ones, optionally of one program); empty for another modo.
QString ConsultaMenuesGenerados(int modo, const std::optional<QString> &sistema = std::nullopt);
// Loads that statement into `rec` and fills `arbol` from it.
void ArmarConsultaMenuesGenerados(RecordsetPtr &rec, ui::TreeView *arbol, qint32 modo,
                                  const std::optional<QString> &sistema = std::nullopt, int modoArbol = 1,
                                  bool agruparPorSistema = true);
// Replays the menu rows of `grupo` into the trees of the users or groups form `frm`.
void CargarMenuesGrupoEnArbol(QObject *frm, const QString &grupo, ui::TreeView *arbol);

// The code of a program of the family by its name, and the other way round.
QString GetPrefijoSistema(const QString &nombre);
QString GetNombreSistema(const QString &codigo);

// Brings a running program with that window title to the front, or opens the file / starts the
// program; a failure of the shell is shown. An empty title becomes the file (in the caller's
// variable too).
void AbrirArchivoOPrograma(const QString &archivo, const QString &parametros, const QString &directorio,
                           qint32 modoVentana, const QVariant &otro, bool buscarVentana, QString &tituloVentana);

// The text the shell's result stands for, or empty.
QString TextoResultadoShell(int resultado);

// Configuration parameter TOT_ADMI of ZUB (message 145 and 0 when it is missing).
qint16 GetTotalAdministradores();

} // namespace zub
