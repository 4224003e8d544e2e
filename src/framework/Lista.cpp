#include "framework/Lista.h"

#include "core/Mensajes.h"

namespace zub {

void Lista::Init(const QString &sCadena, const QString &sSeparador)
{
    Separador = sSeparador;
    Init(sCadena);
}

void Lista::Init(const QString &sCadena)
{
    // One character against the separator: a longer separator never matches.
    QStringList items;
    QString actual;
    for (const QChar c : sCadena) {
        if (Separador.size() == 1 && c == Separador.at(0)) {
            items.append(actual);
            actual.clear();
        } else {
            actual.append(c);
        }
    }
    if (!actual.isEmpty())
        items.append(actual);

    // The array keeps only as many elements as the new text has items, written from index 0 on;
    // a text with no item leaves the old ones where they were.
    if (!items.isEmpty())
        m_items = items;
    Count = qint16(items.size());
    pfsCadena = sCadena;
}

QString Lista::GetItemArray(qint16 ItemN) const
{
    if (ItemN - 1 < 0 || ItemN - 1 >= m_items.size()) {
        MostrarMensajeSimple(QStringLiteral("El item solicitado no pertenece al rango de la lista en Lista - GetItemArray"),
                             QStringLiteral("Error Interno"), 16);
        return QString();
    }
    return m_items.at(ItemN - 1);
}

QString Lista::GetCadena() const
{
    QString cadena;
    for (const QString &item : m_items)
        cadena += item + Separador;
    cadena.chop(Separador.size());
    return cadena;
}

} // namespace zub
