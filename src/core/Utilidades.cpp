#include "core/Utilidades.h"

#include "core/ConsultasSql.h"
#include "core/Mensajes.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cstdlib>

namespace zub {

namespace {
// Empty until setInvocarSeleccionGenerica is called; while it is empty, every selection is
// answered as a cancel.
InvocadorSeleccion &invocador()
{
    static InvocadorSeleccion f;
    return f;
}
} // namespace

void setInvocarSeleccionGenerica(InvocadorSeleccion f)
{
    invocador() = std::move(f);
}

QVariant ConsultarSeleccionGenerica(const QString &titulo, const QString &tabla, const QString &orden,
                                    qint16 indiceResultado, const QVariant &valorPorDefecto, bool bDistinct,
                                    const QString &sWhere, qint16 ejercicio, const QList<ColumnaSeleccion> &columnas)
{
    bool conResultado = false;
    QStringList campos;
    QList<qint16> anchos;
    QStringList encabezados;
    for (const ColumnaSeleccion &c : columnas) {
        // A column counts as a result column when it has a target pointer or resultadoDado set,
        // and that alone switches the return value to the bool.
        conResultado = conResultado || c.resultado || c.resultadoDado;
        campos << c.campo;
        anchos << c.ancho;
        encabezados << c.encabezado;
    }
    const QString tablaCompleta = tabla.contains(QLatin1Char('.')) ? tabla : NombreConOwner(tabla);

    // Starts as the cancel answer: the default as text, no list and nothing chosen.
    RespuestaSeleccion r{TextoDeValor(valorPorDefecto), QString(), false};
    // The selection window takes at most eight columns; more behaves as a cancel.
    if (columnas.size() <= 8 && invocador())
        r = invocador()(titulo, tablaCompleta, campos, anchos, encabezados, orden, indiceResultado,
                        TextoDeValor(valorPorDefecto), bDistinct, sWhere, ejercicio);
    // Column k receives item k+1 of listaValores: with "'12'Juan", the first column gets "12" and
    // the second gets "Juan".
    for (int k = 0; k < columnas.size(); ++k) {
        if (columnas.at(k).resultado)
            *columnas.at(k).resultado = r.elegido ? GetItemLista(r.listaValores, QStringLiteral("'"), qint16(k + 1)) : QString();
    }
    if (conResultado)
        return QVariant(r.elegido);
    return QVariant(r.valor);
}

QString TextoDeValor(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return QString();
    switch (valor.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = valor.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Double:
    case QMetaType::Float:
        // Uses 15 significant digits with trailing zeros dropped: 1.5 gives "1.5" and 0.1 gives
        // "0.1".
        return QString::number(valor.toDouble(), 'g', 15);
    default:
        return valor.toString();
    }
}

QString ReemplazarApostrofe(const QString &texto)
{
    QString t = texto;
    // U+00B4 keeps the text from ending an SQL string literal early.
    return t.replace(QLatin1Char('\''), QChar(0x00B4));
}

QString ReemplazarCaracter(const QString &texto, const QString &caracter, const QString &reemplazo)
{
    if (caracter.size() != 1)
        return texto;
    return QString(texto).replace(caracter.at(0), reemplazo);
}

QString QuitarUltimoCaracter(const QString &texto)
{
    return texto.left(texto.size() - 1);
}

double Potencia(double base, qint16 exponente)
{
    double r = 1.0;
    // A zero or negative exponent never enters the loop: Potencia(2, 3) is 8, and Potencia(2, -1)
    // is 1.
    for (int i = 0; i < exponente; ++i)
        r *= base;
    return r;
}

QString Rellenar(const QString &texto, qint16 largo, const QString &caracter, bool alDerecha)
{
    if (largo <= 0)
        return QString();
    // Worked example: Rellenar("7", 3, "0", false) builds "0007" and drops the first texto.size()
    // characters, giving "007"; with alDerecha it gives "700". For a one-character fill, a text
    // longer than largo keeps its first largo characters when alDerecha and its last largo
    // characters otherwise.
    const QString relleno = caracter.repeated(largo);
    if (alDerecha)
        return (texto + relleno).left(largo);
    return (relleno + texto).mid(texto.size());
}

qint16 ContarCaracter(const QString &texto, const QString &caracter)
{
    if (caracter.size() != 1)
        return 0;
    return qint16(texto.count(caracter.at(0)));
}

// Example: "a,b" with "," becomes ",a,b,", which has 3 separators minus 1, giving 2. An empty list
// is left unchanged.
qint16 CantidadItemsLista(QString &lista, const QString &separador)
{
    if (lista.isEmpty())
        return 0;
    if (!lista.startsWith(separador))
        lista.prepend(separador);
    if (!lista.endsWith(separador))
        lista.append(separador);
    return qint16(lista.count(separador) - 1);
}

QString GetItemLista(const QString &lista, const QString &separador, qint16 n)
{
    if (separador.isEmpty())
        return QString();
    // Each pass drops everything up to and including the next separator and then appends one. A
    // position beyond the last item therefore reaches a text that starts with the separator and
    // yields "": "'a" with n 2 gives "". An n of 0 also gives "".
    QString copia = lista.startsWith(separador) ? lista : separador + lista;
    for (int i = 0; i < n; ++i) {
        const qsizetype p = copia.indexOf(separador);
        copia = (p < 0 ? QString() : copia.mid(p + separador.size())) + separador;
    }
    const qsizetype p = copia.indexOf(separador);
    return p < 0 ? copia : copia.left(p);
}

bool EsNumerico(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    bool digito = false;
    for (const QChar c : t)
        digito = digito || c.isDigit();
    bool ok = false;
    t.toDouble(&ok);
    return ok && digito;
}

QString ValorNumericoODefecto(QVariant &valor, const QString &defecto)
{
    // The caller's variant is replaced by its text ("" for null), so after this call it holds a
    // QString.
    valor = NuloADefecto(valor, QString());
    const QString t = valor.toString();
    if (t.isEmpty() || !EsNumerico(t))
        return defecto;
    return t.trimmed();
}

QString ValorNumericoODefecto(const QVariant &valor, const QString &defecto)
{
    // Works on a copy so the caller's value is left as it was.
    QVariant copia = valor;
    return ValorNumericoODefecto(copia, defecto);
}

QString NuloADefecto(const QVariant &valor, const QString &defecto)
{
    if (!valor.isValid() || valor.isNull())
        return defecto;
    return TextoDeValor(valor);
}

bool SeparadorDecimalEsPunto()
{
    // What matters is the text the program itself writes into SQL, not the desktop's settings.
    const QString t = TextoDeValor(QVariant(1.1));
    return t.size() > 1 && t.at(1) == QLatin1Char('.');
}

void VerificarSeparadorDecimal()
{
    if (SeparadorDecimalEsPunto())
        return;
    MostrarMensajeSimple(QStringLiteral("Se detectó un cambio de la configuración de números de Windows.\rEl sistema se cerrará"),
                         QStringLiteral("Error"), 16);
    // After the box is closed, std::_Exit ends the process at once, without running destructors or
    // exit handlers.
    std::_Exit(1);
}

} // namespace zub
