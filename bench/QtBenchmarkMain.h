#pragma once

// The main of a benchmark program that needs a Qt application: with no display, it runs on
// the offscreen platform unless the caller named another.

#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>

namespace vesk::bench {

// argc by reference: the application keeps it for its whole life.
template <typename Application>
int runQtBenchmarks(int &argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace vesk::bench
