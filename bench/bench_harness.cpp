// The smallest benchmark program: it shows the shape every benchmark here follows — run a
// piece of work a fixed number of times, print one line per figure, take no decisions.
#include <QElapsedTimer>
#include <QString>

#include <cstdio>

int main()
{
    constexpr int rounds = 200000;
    QElapsedTimer timer;
    timer.start();
    qsizetype total = 0;
    for (int i = 0; i < rounds; ++i)
        total += QString::number(i).rightJustified(10, QLatin1Char('0')).size();
    const double ns = double(timer.nsecsElapsed()) / rounds;
    std::printf("number formatting: %.1f ns per call (%lld characters)\n", ns, static_cast<long long>(total));
    return 0;
}
