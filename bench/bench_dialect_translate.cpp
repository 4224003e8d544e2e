// Translation time of typical Oracle texts: tokenizer plus the dialect pass, per text.
// A text without Oracle constructs only pays the tokenizer and the scan for trigger words; a
// text with them is rewritten once and then found by its text. "first time" figures make
// every text new (a comment inside it changes each round), "repeated" ones send the same text.
#include "platform/db/sql/Tokenizer.h"
#include "platform/db/sql/Translator.h"
#include "platform/db/sql/dialect/Dialect.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <vector>

using namespace zub::db::sql;

namespace {

// Distinct texts made beforehand, so making them is not timed: a comment of its own in each.
std::vector<QString> freshTexts(const QString &text, int rounds, const QString &tag)
{
    std::vector<QString> texts;
    for (int i = 0; i < rounds; ++i)
        texts.push_back(QString(text).replace(text.indexOf(u' '), 1, QStringLiteral(" /*%1%2*/ ").arg(tag).arg(i)));
    return texts;
}

double microsecondsPerText(const QString &text, int rounds, bool fresh, bool *ok)
{
    const std::vector<QString> texts = fresh ? freshTexts(text, rounds, QString()) : std::vector<QString>();
    QElapsedTimer timer;
    timer.start();
    qsizetype total = 0;
    for (int i = 0; i < rounds; ++i) {
        TokenizeResult r = tokenize(fresh ? texts[std::size_t(i)] : text);
        QString error;
        *ok = applyDialectRewrites(r.tokens, error) && *ok;
        total += qsizetype(r.tokens.size());
    }
    const double us = double(timer.nsecsElapsed()) / 1000.0 / rounds;
    if (total == 0)
        *ok = false;
    return us;
}

// The session layer's whole translation (dialect pass plus its own rewrites), as Execute runs it.
double microsecondsWhole(const QString &text, int rounds, bool fresh, bool *ok)
{
    const std::vector<QString> texts = fresh ? freshTexts(text, rounds, QStringLiteral("w")) : std::vector<QString>();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i) {
        const Translation t = fresh ? translateUncached(texts[std::size_t(i)]) : translate(text);
        *ok = t.ok() && *ok;
    }
    return double(timer.nsecsElapsed()) / 1000.0 / rounds;
}

} // namespace

int main()
{
    struct Case
    {
        const char *name;
        QString text;
    };
    const Case cases[] = {
        {"plain UPDATE (no Oracle construct)",
         QStringLiteral("UPDATE OWNER_DUNEL.usuarios SET nombre='Juan Perez', tipo_usuario='O', estado_usuario='S', "
                        "permiso_acceso=7, permiso_alta=7, permiso_modi=7, permiso_baja=7, seguimiento_sql='N' "
                        "WHERE usuario='JPEREZ' AND nombre='Juan Pérez' AND tipo_usuario='O' AND estado_usuario='S' "
                        "AND permiso_acceso=7 AND permiso_alta=7")},
        {"task list row with DECODE and (+) joins",
         QStringLiteral("SELECT t.sistema,t.tarea,t.descripcion,t.permiso_acceso,t.cod_formulario,m.titulo,"
                        "DECODE(OWNER_DUNEL.HAYCLAVETAREA(t.sistema,t.tarea),0,'',1,'**********') AS clave_tarea "
                        "FROM OWNER_DUNEL.vis_tareas t, OWNER_DUNEL.tareas_menues tm, OWNER_DUNEL.menues m  "
                        "WHERE t.sistema=tm.sistema(+) AND t.tarea=tm.tarea(+) AND m.sistema(+)=tm.sistema AND m.menu(+)=tm.menu")},
        {"user's menu tree (CONNECT BY)",
         QStringLiteral("SELECT titulo,level AS nro_nivel,menu,menu_hijo,LTRIM(TO_CHAR(item,'00')) AS item  FROM OWNER_DUNEL.menues "
                        "WHERE sistema='ZUB'  START WITH menu = (SELECT menu FROM OWNER_DUNEL.usuario_menu WHERE sistema='ZUB' "
                        "AND usuario='ADMIN')  CONNECT BY PRIOR menu_hijo=menu ")},
    };
    constexpr int rounds = 20000;
    bool allOk = true;
    for (const Case &c : cases) {
        bool ok = true;
        microsecondsPerText(c.text, rounds / 10, false, &ok); // warm-up
        const double first = microsecondsPerText(c.text, rounds, true, &ok);
        const double repeated = microsecondsPerText(c.text, rounds, false, &ok);
        allOk = allOk && ok;
        std::printf("%-42s %3lld chars: first time %6.2f us, repeated %5.2f us per text%s\n", c.name,
                    static_cast<long long>(c.text.size()), first, repeated, ok ? "" : "  (translation FAILED)");
        const double wholeFirst = microsecondsWhole(c.text, rounds, true, &ok);
        microsecondsWhole(c.text, 10, false, &ok); // the layer keeps a text from its second sight on
        const double wholeRepeated = microsecondsWhole(c.text, rounds, false, &ok);
        allOk = allOk && ok;
        std::printf("%-42s     whole translation: first time %6.2f us, repeated %5.2f us per text\n", "", wholeFirst, wholeRepeated);
    }
    return allOk ? 0 : 1;
}
