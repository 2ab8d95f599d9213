#pragma once

// The one check that everything sending to a lab's addresses makes first: the lab tests and the
// benchmark alike.

#include <QByteArray>

#include <sys/stat.h>

namespace lab {

// True only inside the lab's PC namespace (the namespace named by LAB_PC_NS is the one this process
// is in), so a lab test or the benchmark can never send onto a real network.
inline bool NoLaboratorio()
{
    const QByteArray nome = qgetenv("LAB_PC_NS");
    if (nome.isEmpty() || nome.contains('/'))
        return false;
    struct stat doLab = {};
    struct stat proprio = {};
    if (::stat(("/run/netns/" + nome).constData(), &doLab) != 0 || ::stat("/proc/self/ns/net", &proprio) != 0)
        return false;
    return doLab.st_ino == proprio.st_ino && doLab.st_dev == proprio.st_dev;
}

} // namespace lab
