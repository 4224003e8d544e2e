#pragma once

// The generic selection query and the small text, number and list utilities.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace zub {

// --- generic selection ----------------------------------------------------------------------

// One column of ConsultarSeleccionGenerica: where its value goes (optional), the column or SQL
// expression, its width in the list (0 = automatic) and its heading.
struct ColumnaSeleccion
{
    QString *resultado = nullptr;
    QString campo;
    qint16 ancho = 0;
    QString encabezado;
    bool resultadoDado = false; // a value was given in the result position, even a literal
};

// What the selection window answers (framework: InvocarSeleccionGenerica).
struct RespuestaSeleccion
{
    QString valor;        // column indiceResultado of the chosen row, or the default on cancel
    QString listaValores; // "'" + value1 + "'" + value2 ..., empty on cancel
    bool elegido = false;
};
// The framework's selection runner, with the arguments in the order they are documented there.
using InvocadorSeleccion = std::function<RespuestaSeleccion(
    const QString &titulo, const QString &tabla, const QStringList &campos, const QList<qint16> &anchos,
    const QStringList &encabezados, const QString &orden, qint16 indiceResultado, const QString &valorPorDefecto,
    bool bDistinct, const QString &sWhere, qint16 ejercicio)>;
// Set once by the form framework when it starts; without it a selection behaves as a cancel.
void setInvocarSeleccionGenerica(InvocadorSeleccion invocador);

// Opens the selection window over tabla (owner-qualified when it holds no ".") with the columns
// given. Without any resultado: the chosen value (or valorPorDefecto on cancel) as text in a
// QVariant. With at least one: a bool QVariant, true when a row was chosen, and each resultado
// receives its column's value (empty after a cancel). More than eight columns: a cancel.
QVariant ConsultarSeleccionGenerica(const QString &titulo, const QString &tabla, const QString &orden,
                                    qint16 indiceResultado, const QVariant &valorPorDefecto, bool bDistinct,
                                    const QString &sWhere, qint16 ejercicio, const QList<ColumnaSeleccion> &columnas);

// --- text utilities -------------------------------------------------------------------------

// A value as the program shows it: null and invalid give "", dates "dd/MM/yyyy" (with
// " HH:mm:ss" when they carry a time), numbers without exponent, anything else as its text.
QString TextoDeValor(const QVariant &valor);

// Every apostrophe replaced by an acute accent "´".
QString ReemplazarApostrofe(const QString &texto);
// Every character equal to `caracter` (one character, case counts) replaced by `reemplazo`.
QString ReemplazarCaracter(const QString &texto, const QString &caracter, const QString &reemplazo);
// The text without its last character (an empty text stays empty).
QString QuitarUltimoCaracter(const QString &texto);
// base multiplied by itself `exponente` times starting from 1.0; 0 or less gives 1.
double Potencia(double base, qint16 exponente);
// Left-aligned (alDerecha) or right-aligned in a field of `largo`, filled with `caracter`.
QString Rellenar(const QString &texto, qint16 largo, const QString &caracter, bool alDerecha = true);
// Positions whose character equals `caracter`.
qint16 ContarCaracter(const QString &texto, const QString &caracter);
// Items of a separator list; the caller's list gets the separator added in front and at the end.
qint16 CantidadItemsLista(QString &lista, const QString &separador);
// Item n (from 1) of a separator list, with or without a leading separator; "" beyond the last.
QString GetItemLista(const QString &lista, const QString &separador, qint16 n);
// The trimmed value when numeric, else `defecto`; the caller's value becomes its text ("" for null).
QString ValorNumericoODefecto(QVariant &valor, const QString &defecto);
QString ValorNumericoODefecto(const QVariant &valor, const QString &defecto);
// `defecto` for null, else the value as text.
QString NuloADefecto(const QVariant &valor, const QString &defecto);
// True when 1.1 written as the program writes numbers into SQL has "." as its second character.
bool SeparadorDecimalEsPunto();
// When the separator is not the point: "Se detectó un cambio de la configuración de números de
// Windows." and the program ends at once.
void VerificarSeparadorDecimal();

// The platform's numeric test: an optional sign, digits with at most one ".", blanks around.
bool EsNumerico(const QString &texto);

} // namespace zub
