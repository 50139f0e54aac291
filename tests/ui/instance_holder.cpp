// The first start of SingleInstance's tests, without a window and in a process of its own, with at
// most as many open files as its second argument says. Owns the name given as its first argument,
// prints "first" once it does, and "raised" when a later start asks for its window; then ends.

#include <QCoreApplication>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include "ui/single_instance.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return 2;
    files.rlim_cur = std::strtoul(argv[2], nullptr, 10);
    if (setrlimit(RLIMIT_NOFILE, &files) != 0) return 2;

    QCoreApplication application(argc, argv);
    kalvo::SingleInstance instance(
        [] {
            std::puts("raised");
            std::fflush(stdout);
            QCoreApplication::quit();
        },
        QString::fromLocal8Bit(argv[1]));
    if (instance.BecomeFirst() != kalvo::InstanceRole::First) return 1;
    std::puts("first");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
