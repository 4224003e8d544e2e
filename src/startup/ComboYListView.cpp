/*
 * Stores a code inside a combo item's visible text: the description is padded or cut to 150
 * characters and the code follows it, so an item is split back into its two parts by position.
 * SeleccionarItemComboPorCodigo compares those code parts. The loaders run a query on the main
 * connection and add one item per row. CargarListViewConsulta first builds a list view's columns
 * from a specification text, then adds one row per query row, with the remaining fields as
 * subitems.
 */
#include "startup/ComboYListView.h"

#include "core/ConsultasSql.h"
#include "core/EjecucionSql.h"
#include "core/Globales.h"
#include "core/Mensajes.h"
#include "core/Utilidades.h"
#include "platform/ui/ByName.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlInfo.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QtMath>

namespace zub {

namespace {

// This is the width of the description part, so every item's code starts at index 150.
constexpr int kLargoDescripcion = 150;
// At most 255 characters of code are read back from an item.
constexpr int kLargoCodigo = 255;

// Only trailing spaces are removed; tabs and leading blanks are kept.
QString sinBlancosFinales(const QString &texto)
{
    int fin = int(texto.size());
    while (fin > 0 && texto.at(fin - 1) == u' ')
        --fin;
    return texto.left(fin);
}

bool abierto(const RecordsetPtr &rs)
{
    return rs && rs->State() == db::adStateOpen;
}

// An invalid QVariant counts as null, the same as a null one.
QString valorTexto(const QVariant &valor, bool *nulo)
{
    *nulo = !valor.isValid() || valor.isNull();
    return TextoDeValor(valor);
}

} // namespace

QString ArmarItemCombo(const QString &descripcion, const QString &codigo)
{
    // Example: "Caja" with code "07" gives "Caja" followed by 146 blanks and then "07". A
    // description longer than 150 characters loses its tail.
    return (descripcion + QString(kLargoDescripcion, u' ')).left(kLargoDescripcion) + codigo;
}

QString GetDescripcionItemCombo(const QString &item)
{
    return sinBlancosFinales(item.left(kLargoDescripcion));
}

QString GetCodigoItemCombo(const QString &item)
{
    // A text of 150 characters or fewer yields an empty code.
    return sinBlancosFinales(item.mid(kLargoDescripcion, kLargoCodigo));
}

int SeleccionarItemComboPorCodigo(const ui::ComboBox *combo, const QString &codigo)
{
    if (!combo || codigo.isEmpty())
        return -1;
    // `codigo` may be a whole item, in which case its code part is used. When the text is 150
    // characters or shorter that part is empty, so the text itself is taken as a plain code.
    QString buscado = GetCodigoItemCombo(codigo);
    if (buscado.isEmpty())
        buscado = codigo;
    for (int i = 0; i < combo->ListCount(); ++i) {
        if (GetCodigoItemCombo(combo->List(i)) == buscado)
            return i;
    }
    return -1;
}

bool CargarComboDesdeTablaOQuery(QObject *control, const QString &tabla, bool itemEnBlanco, const QString &query)
{
    if (tabla.isEmpty() && query.isEmpty()) {
        ui::MessageBox::show(QStringLiteral("Error Interno. Los parámetros Tabla y Query, uno debe ser nulo \". Func_DunelGeneral.CargarComboDesdeTablaOQuery"));
        return false;
    }
    // When both a table and a query are given, the query is used.
    QString sql = QStringLiteral("SELECT * FROM ") + NombreConOwner(tabla) + QStringLiteral(" ORDER BY Descripcion ");
    if (!query.isEmpty())
        sql = query;
    RecordsetPtr rs;
    CargarRecordset(rs, sql, QString(), gcnPrincipal);
    if (!abierto(rs))
        return false;
    const QString tipo = ui::typeName(control);
    if (tipo == QLatin1String("ComboBox")) {
        auto *combo = qobject_cast<ui::ComboBox *>(control);
        if (!combo)
            return false;
        // The blank item is added before the row count is checked, so an empty result clears it
        // again together with everything else.
        if (itemEnBlanco)
            combo->AddItem(ArmarItemCombo(QString(), QString()));
        if (rs->RecordCount() < 1) {
            combo->Clear();
            return true;
        }
        // A row without code or description cannot become an item: the load stops there.
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            bool codigoNulo = false, descripcionNula = false;
            const QString codigo = valorTexto(rs->Fields(0).Value(), &codigoNulo);
            const QString descripcion = valorTexto(rs->Fields(1).Value(), &descripcionNula);
            if (codigoNulo || descripcionNula)
                return false;
            combo->AddItem(ArmarItemCombo(descripcion, codigo));
        }
        return true;
    }
    if (tipo == QLatin1String("ComboTextBox")) {
        // For a ComboTextBox, the names of the first two fields become the key field and the
        // detail field, and the open recordset is handed over by name. The result of that call is
        // what this function returns.
        ui::setPropertyByName(control, u"MsgClaveNoEncontrada", QString());
        ui::setPropertyByName(control, u"CampoClave", rs->Fields(0).Name());
        ui::setPropertyByName(control, u"CampoDetalle", rs->Fields(1).Name());
        return bool(ui::callByName(control, u"RecordSet", {QVariant::fromValue(rs)}));
    }
    ui::MessageBox::show(QStringLiteral("Error Interno. Control no encontrado. Func_DunelGeneral.CargarComboDesdeTablaOQuery"));
    return false;
}

bool CargarComboConsultas(ui::ComboBox *combo, const QString &query)
{
    // The combo is cleared first, so a failed query leaves it empty, and a null field leaves it
    // partly filled.
    combo->Clear();
    RecordsetPtr rs;
    CargarRecordset(rs, query, QString(), gcnPrincipal);
    if (!abierto(rs))
        return false;
    if (rs->RecordCount() < 1) {
        // An empty result still leaves one empty item, so that index 0 can be selected below.
        combo->AddItem(QString());
    } else {
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            bool nulo1 = false, nulo2 = false;
            const QString visual = valorTexto(rs->Fields(QStringLiteral("Nom_Consulta_Visual")).Value(), &nulo1);
            const QString real = valorTexto(rs->Fields(QStringLiteral("Nom_Consulta_Real")).Value(), &nulo2);
            if (nulo1 || nulo2)
                return false;
            combo->AddItem(ArmarItemCombo(visual, real));
        }
        rs->MoveFirst();
    }
    combo->setListIndex(0);
    return true;
}

bool CargarListViewConsulta(QString &query, ui::ListView *lista, const QString &columnas)
{
    lista->ClearColumns();
    // Each specification is "align,width,caption" and they are separated by '|'. Example:
    // "=,25%,Nombre" on a list 4000 twips wide gives a centred column 1000 twips wide. A width
    // that does not parse becomes 0.
    const QStringList especificaciones = columnas.split(u'|');
    for (const QString &especificacion : especificaciones) {
        const QStringList campos = especificacion.split(u',');
        const QString alineacion = campos.value(0);
        const QString ancho = campos.value(1).trimmed();
        const QString titulo = campos.value(2);
        double twips = 0;
        if (ancho.endsWith(u'%')) {
            bool ok = false;
            const double porcentaje = ancho.chopped(1).toDouble(&ok);
            if (ok)
                twips = ui::pixelsToTwips(lista->width()) * porcentaje / 100.0;
        } else {
            bool ok = false;
            const double valor = ancho.toDouble(&ok);
            twips = ok ? valor : 0;
        }
        // "=" gives code 2, ">" gives code 1, and anything else gives 0.
        const int codigo = alineacion == QLatin1String("=") ? 2 : alineacion == QLatin1String(">") ? 1 : 0;
        // The width is clamped to 0..32767 and rounded. If a column cannot be added, the whole
        // load stops with false.
        if (!lista->AddColumn(titulo, titulo, int(qRound(qBound(0.0, twips, 32767.0))), codigo))
            return false;
    }
    lista->setView(3);
    lista->setSorted(true);
    lista->setSortKey(0);
    lista->setHideColumnHeaders(false);

    // The macros are expanded in place, so the caller's query text changes as well.
    ReemplazarMacrosTablas(query, QStringLiteral("//"), QStringLiteral("{"), QStringLiteral("}"));
    RecordsetPtr rs;
    CargarRecordset(rs, query, QString(), gcnPrincipal);
    if (!abierto(rs))
        return false;
    if (rs->RecordCount() < 1)
        return true;
    // Item keys continue from the current item count. For example, with 3 items already present
    // the first new key is "i4".
    int numero = lista->ItemCount();
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        ui::ListItem *item = lista->AddItem(QStringLiteral("i") + QString::number(++numero), TextoDeValor(rs->Fields(0).Value()));
        if (!item)
            continue;
        // Field 0 is the item's text. A null field leaves its subitem unset.
        for (int columna = 1; columna < rs->FieldCount(); ++columna) {
            const QVariant valor = rs->Fields(columna).Value();
            if (valor.isValid() && !valor.isNull())
                item->setSubItems(columna, TextoDeValor(valor));
        }
    }
    return true;
}

void ListarVersionesInstaladas(const QString &sistema, const QString &nombreSistema)
{
    // `sistema` is not used; only a notice naming the program is shown.
    Q_UNUSED(sistema)
    // The list window of the program's dialogs is not part of this version yet.
    MostrarMensajeSimple(QStringLiteral("El listado de versiones instaladas del sistema de ") + nombreSistema
                             + QStringLiteral(" todavía no está disponible en esta versión del sistema."),
                         QStringLiteral("Aviso"), 64);
}

} // namespace zub
