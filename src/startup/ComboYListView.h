#pragma once

// Coded combo items (a description padded to 150 characters followed by the code), loading combo
// boxes from the database, filling list views from a query, and the list of installed versions.

#include <QString>

class QObject;

namespace zub::ui {
class ComboBox;
class ListView;
} // namespace zub::ui

namespace zub {

QString ArmarItemCombo(const QString &descripcion, const QString &codigo);
QString GetDescripcionItemCombo(const QString &item);
QString GetCodigoItemCombo(const QString &item);
// Index (from 0) of the first item whose code is `codigo` (a plain code or a whole item), or -1.
int SeleccionarItemComboPorCodigo(const ui::ComboBox *combo, const QString &codigo);

// Fills a combo box ("ComboBox") or a code box ("ComboTextBox") from a table (code in its first
// column, description in its second) or from a query. False when the control could not be filled
// (its message shown).
bool CargarComboDesdeTablaOQuery(QObject *control, const QString &tabla, bool itemEnBlanco, const QString &query);
// Fills a combo box from a query with the columns Nom_Consulta_Visual and Nom_Consulta_Real.
bool CargarComboConsultas(ui::ComboBox *combo, const QString &query);
// Builds the columns of a list view ("align,width,caption|...") and adds a row per query row.
// The query comes back expanded when it was a template. False when the query failed.
bool CargarListViewConsulta(QString &query, ui::ListView *lista, const QString &columnas);

// The versions of a program recorded in VERSIONES, in the list window.
void ListarVersionesInstaladas(const QString &sistema, const QString &nombreSistema);

} // namespace zub
