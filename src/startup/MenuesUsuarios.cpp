/*
 * Maintains the menu permissions of users and groups. Deletions and inserts go to usuario_menu or
 * grupo_usuario_menu, whichever tablaDe picks. A hierarchical query over MENUES is loaded by
 * ArmarConsultaMenuesGenerados and handed to LlenarArbolMenues. A group's menus are moved between
 * a form's trees through the form's named commands and properties. The file also maps between
 * program names and their three-letter codes, opens a file or program (raising its window when one
 * is found), and reads the number of administrators from configuration.
 */
#include "startup/MenuesUsuarios.h"

#include "core/Configuracion.h"
#include "core/ConsultasSql.h"
#include "core/EjecucionSql.h"
#include "core/Mensajes.h"
#include "platform/sys/ForeignWindow.h"
#include "platform/sys/Shell.h"
#include "platform/ui/ByName.h"
#include "platform/ui/ControlInfo.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/TreeView.h"
#include "startup/ArbolMenues.h"

#include <QPair>

namespace zub {

namespace {

struct TablaMenues
{
    QString tabla;
    QString clave;
};

TablaMenues tablaDe(const QString &tipo)
{
    // Only "USUARIOS", in any letter case, selects the user table; any other text selects the
    // group table.
    if (tipo.toUpper() == QLatin1String("USUARIOS"))
        return {NombreConOwner(QStringLiteral("usuario_menu")), QStringLiteral("usuario")};
    return {NombreConOwner(QStringLiteral("grupo_usuario_menu")), QStringLiteral("grupo_usuario")};
}

// The programs of the family: the name users see and the code every `sistema` column holds.
const QList<QPair<QString, QString>> &tablaSistemas()
{
    // Both lookups scan this list in order and the first match wins.
    static const QList<QPair<QString, QString>> tabla = {
        {QStringLiteral("ZUB"), QStringLiteral("ZUB")},       {QStringLiteral("Drumal"), QStringLiteral("QAF")},
        {QStringLiteral("Velquia"), QStringLiteral("WUD")},   {QStringLiteral("Orbanto"), QStringLiteral("JEX")},
        {QStringLiteral("Sefrin"), QStringLiteral("KIQ")},    {QStringLiteral("Lumarco"), QStringLiteral("VUH")},
        {QStringLiteral("Tavisco"), QStringLiteral("GIW")},   {QStringLiteral("Haldera"), QStringLiteral("WEQ")},
        {QStringLiteral("Pexolia"), QStringLiteral("YAZ")},   {QStringLiteral("Gumbril"), QStringLiteral("BOQ")},
        {QStringLiteral("Norvella"), QStringLiteral("NUQ")},
    };
    return tabla;
}

} // namespace

bool BorrarRestriccionesUsuario(const QString &usuario)
{
    // usuario_owner is cleared first. If that fails, restricciones_usuario is not touched and
    // false is returned.
    if (!EjecutarSQL(QStringLiteral("DELETE ") + NombreConOwner(QStringLiteral("usuario_owner")) + QStringLiteral(" WHERE usuario='")
                     + SqlTexto(usuario) + QStringLiteral("'")))
        return false;
    return EjecutarSQL(QStringLiteral("DELETE ") + NombreConOwner(QStringLiteral("restricciones_usuario"))
                       + QStringLiteral(" WHERE usuario='") + SqlTexto(usuario) + QStringLiteral("'"));
}

bool BorrarMenuesUsuarioOGrupo(const QString &tipo, const QString &codigo, const QString &sistema, const QString &menu,
                               bool todos)
{
    const TablaMenues t = tablaDe(tipo);
    QString sql = QStringLiteral("DELETE ") + t.tabla + QStringLiteral(" WHERE ") + t.clave + QStringLiteral("='") + SqlTexto(codigo)
        + QStringLiteral("'");
    if (!todos)
        sql += QStringLiteral(" AND sistema='") + SqlTexto(sistema) + QStringLiteral("' AND menu='") + SqlTexto(menu)
            + QStringLiteral("'");
    return EjecutarSQL(sql);
}

bool BorrarUsuario(const QString &usuario)
{
    return EjecutarSQL(QStringLiteral("DELETE ") + NombreConOwner(QStringLiteral("USUARIOS")) + QStringLiteral(" WHERE usuario='")
                       + SqlTexto(usuario) + QStringLiteral("'"));
}

bool InsertarMenuUsuarioOGrupo(const QString &tipo, const QString &codigo, const QString &sistema, const QString &menu)
{
    // Values are given by position: code, system, menu, then an empty text in the fourth column.
    return EjecutarSQL(QStringLiteral("INSERT INTO ") + tablaDe(tipo).tabla + QStringLiteral(" VALUES('") + SqlTexto(codigo)
                       + QStringLiteral("','") + SqlTexto(sistema) + QStringLiteral("','") + SqlTexto(menu)
                       + QStringLiteral("','')"));
}

QString ConsultaMenuesGenerados(int modo, const std::optional<QString> &sistema)
{
    const QString M = NombreConOwner(QStringLiteral("MENUES"));
    // The system filter is empty when no system is given, and only mode 2 uses it.
    const QString S = sistema ? QStringLiteral(" AND sistema='") + SqlTexto(*sistema) + QStringLiteral("'") : QString();
    // LEVEL gives the depth in the tree, and the item number is formatted with at least two
    // digits.
    const QString L = QStringLiteral(" SELECT m1.titulo, LEVEL AS nro_nivel, m1.menu, m1.menu_hijo, LTRIM(TO_CHAR(m1.item,'00')) AS item, m1.sistema, m1.modificable ")
        + QStringLiteral(" FROM ") + M + QStringLiteral(" m1 ");
    switch (modo) {
    case 0:
        // The starting rows are the menus of rows whose system, child menu and item, joined as
        // text, equal some row's system, child menu and child item, and whose own system, menu and
        // item do not. The tree then descends from menu_hijo to menu.
        return L
            + QStringLiteral(" START WITH (m1.sistema, m1.menu) IN (SELECT m2.sistema, m2.menu ")
            + QStringLiteral(" FROM ")
            + M
            + QStringLiteral(" m2 ")
            + QStringLiteral(" WHERE (m2.sistema || m2.menu_hijo || m2.item) IN ")
            + QStringLiteral("             (SELECT DISTINCT m3.sistema || m3.menu_hijo || m3.item_hijo ")
            + QStringLiteral("              FROM ")
            + M
            + QStringLiteral(" m3 ")
            + QStringLiteral("              WHERE NOT m3.menu_hijo IS NULL) ")
            + QStringLiteral("   AND NOT (m2.sistema || m2.menu || m2.item) IN ")
            + QStringLiteral("             (SELECT DISTINCT m4.sistema || m4.menu_hijo || m4.item_hijo ")
            + QStringLiteral("              FROM ")
            + M
            + QStringLiteral(" m4 ")
            + QStringLiteral("              WHERE NOT m4.menu_hijo IS NULL)) ")
            + QStringLiteral(" CONNECT BY PRIOR m1.menu_hijo = m1.menu");
    case 1:
        // Same as mode 0, but the starting rows must also have modificable 'S', and no system
        // filter is applied.
        return L
            + QStringLiteral(" START WITH m1.modificable = 'S' ")
            + QStringLiteral("        AND(m1.sistema, m1.menu) IN (SELECT m2.sistema, m2.menu ")
            + QStringLiteral(" FROM ")
            + M
            + QStringLiteral(" m2 ")
            + QStringLiteral(" WHERE (m2.sistema || m2.menu_hijo || m2.item) IN ")
            + QStringLiteral("         (SELECT DISTINCT m3.sistema || m3.menu_hijo || m3.item_hijo ")
            + QStringLiteral(" FROM ")
            + M
            + QStringLiteral(" m3 ")
            + QStringLiteral(" WHERE NOT m3.menu_hijo IS NULL) ")
            + QStringLiteral("   AND NOT (m2.sistema || m2.menu  || m2.item) IN ")
            + QStringLiteral("             (SELECT DISTINCT m4.sistema || m4.menu_hijo || m4.item_hijo ")
            + QStringLiteral(" FROM ")
            + M
            + QStringLiteral(" m4 ")
            + QStringLiteral(" WHERE NOT m4.menu_hijo IS NULL ))")
            + QStringLiteral(" CONNECT BY PRIOR m1.menu_hijo = m1.menu");
    case 2:
        // Starts at modificable 'N'. The system filter applies to the starting rows and to both
        // subqueries, but not to the rows reached by CONNECT BY.
        return L
            + QStringLiteral(" START WITH m1.modificable = 'N' ")
            + S
            + QStringLiteral("        AND (m1.sistema, m1.menu) IN ")
            + QStringLiteral(" (SELECT m2.sistema, m2.menu ")
            + QStringLiteral(" FROM ")
            + M
            + QStringLiteral(" m2 ")
            + QStringLiteral(" WHERE (m2.sistema || m2.menu_hijo || m2.item) IN ")
            + QStringLiteral(" (SELECT DISTINCT m3.sistema || m3.menu_hijo|| m3.item_hijo ")
            + QStringLiteral("  FROM ")
            + M
            + QStringLiteral(" m3 ")
            + QStringLiteral("  WHERE NOT m3.menu_hijo IS NULL ")
            + S
            + QStringLiteral(" )")
            + QStringLiteral("   AND NOT (m2.sistema || m2.menu || m2.item) IN ")
            + QStringLiteral("   (SELECT DISTINCT m4.sistema || m4.menu_hijo || m4.item_hijo ")
            + QStringLiteral("    FROM ")
            + M
            + QStringLiteral(" m4 ")
            + QStringLiteral("    WHERE NOT m4.menu_hijo IS NULL ")
            + S
            + QStringLiteral(" )) ")
            + QStringLiteral(" CONNECT BY PRIOR m1.menu_hijo = m1.menu");
    default:
        // Any other mode gives an empty query text.
        return QString();
    }
}

void ArmarConsultaMenuesGenerados(RecordsetPtr &rec, ui::TreeView *arbol, qint32 modo, const std::optional<QString> &sistema,
                                  int modoArbol, bool agruparPorSistema)
{
    // The recordset is loaded even when there is no tree, and the caller receives it through
    // `rec`.
    Cargar_Recordset(ConsultaMenuesGenerados(modo, sistema), rec, gcnPrincipal);
    if (!arbol)
        return;
    // The tree is hidden and not repainted while it is filled. The last flag is true only for mode
    // 1.
    arbol->setUpdatesEnabled(false);
    arbol->setVisible(false);
    LlenarArbolMenues(rec, arbol, modoArbol, agruparPorSistema, false, true, modo == 1);
    arbol->setVisible(true);
    arbol->setUpdatesEnabled(true);
}

void CargarMenuesGrupoEnArbol(QObject *frm, const QString &grupo, ui::TreeView *arbol)
{
    RecordsetPtr rs;
    CargarRecordset(rs, QStringLiteral("SELECT sistema,menu FROM ") + NombreConOwner(QStringLiteral("grupo_usuario_menu"))
                            + QStringLiteral(" WHERE grupo_usuario='") + SqlTexto(grupo) + QStringLiteral("'"),
                    QString(), gcnPrincipal);
    // All menus are first sent back to the system tree by the form's own command, even when the
    // query below has failed.
    ui::callByName(frm, u"CmdPasarTodosASistema_Click");
    if (!rs || rs->State() != db::adStateOpen)
        return;
    auto *arbolSistema = qobject_cast<ui::TreeView *>(ui::findControl(frm, u"Arbol_MenuesSistema"));
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        // The system's root is found in `arbol` and the menu under that root; the node found is
        // then selected in the form's Arbol_MenuesSistema.
        ui::TreeNode *raiz = BuscarNodoRaiz(rs->Fields(QStringLiteral("sistema")).Value().toString(), arbol);
        ui::TreeNode *hijo = BuscarNodoHijo(rs->Fields(QStringLiteral("menu")).Value().toString(), raiz);
        // A menu of the group that the system tree does not hold cannot be moved: it is passed over.
        if (!hijo || !arbolSistema)
            continue;
        arbolSistema->setSelectedItem(hijo);
        // grabarMenuesEnDb is false only while each move runs, and is set back to true after it.
        ui::setPropertyByName(frm, u"grabarMenuesEnDb", false);
        ui::callByName(frm, u"CmdPasarAGrupo_Click");
        ui::setPropertyByName(frm, u"grabarMenuesEnDb", true);
    }
}

QString GetPrefijoSistema(const QString &nombre)
{
    for (const auto &[nombreSistema, codigo] : tablaSistemas()) {
        if (nombreSistema == nombre)
            return codigo;
    }
    // An unknown name shows a message and gives an empty code.
    MostrarMensajeSimple(QStringLiteral("Falta definir el prefijo para el Sistema"), QStringLiteral("Error interno"), 16);
    return QString();
}

QString GetNombreSistema(const QString &codigo)
{
    for (const auto &[nombre, codigoSistema] : tablaSistemas()) {
        if (codigoSistema == codigo)
            return nombre;
    }
    // An unknown code gives an empty name without any message.
    return QString();
}

QString TextoResultadoShell(int resultado)
{
    // Codes with no text here, including success codes, give an empty text, and the caller then
    // shows no message.
    switch (resultado) {
    case 2: return QStringLiteral("Archivo no Encontrado");
    case 3: return QStringLiteral("Path no Encontrado");
    case 5: return QStringLiteral("Acceso Denegado");
    case 8: return QStringLiteral("Memoria Insuficiente");
    case 11: return QStringLiteral("Archivo con Formato Inválido");
    case 26: return QStringLiteral("Violación de Compartición");
    case 27:
    case 31: return QStringLiteral("Asociación Incompleta");
    case 28: return QStringLiteral("DDE Timeout");
    case 29: return QStringLiteral("DDE Falla");
    case 30: return QStringLiteral("DDE Ocupada");
    case 32: return QStringLiteral("DLL no Encontrado");
    default: return QString();
    }
}

void AbrirArchivoOPrograma(const QString &archivo, const QString &parametros, const QString &directorio,
                           qint32 modoVentana, const QVariant &otro, bool buscarVentana, QString &tituloVentana)
{
    Q_UNUSED(modoVentana)
    Q_UNUSED(otro)
    ui::MousePointerGuard reloj;
    bool encontrada = false;
    if (buscarVentana) {
        // With no title given, the file name is used as the title, and the caller's string is
        // updated to it.
        if (tituloVentana.isEmpty())
            tituloVentana = archivo;
        encontrada = sys::raiseForeignWindow(tituloVentana);
    }
    // When a window with that title is found and raised, nothing new is started.
    if (encontrada)
        return;
    const int resultado = sys::openFileOrProgram(archivo, parametros, directorio);
    const QString texto = TextoResultadoShell(resultado);
    if (!texto.isEmpty())
        ui::MessageBox::show(texto + QStringLiteral("\rEn ") + archivo, ui::MessageBox::Critical, QStringLiteral("Error"));
}

qint16 GetTotalAdministradores()
{
    qint16 total = 0;
    // If the parameter cannot be read, the total is 0.
    if (!GetParametroConfig(total, QStringLiteral("TOT_ADMI"), 145, QStringLiteral("ZUB")))
        return 0;
    return total;
}

} // namespace zub
