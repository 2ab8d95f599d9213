#pragma once

// The one check that everything sending to a lab's addresses makes first: the lab tests and the
// benchmark alike.

#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/stat.h>

namespace lab {

// True only inside one of the lab's namespaces: the one named by the environment's `variavel`,
// LAB_PC_NS (the PC's) unless told, is the one this process is in; so a lab test or the benchmark
// can never send onto a real network. Plain C++, for the benchmark's programs without Qt too.
inline bool NoLaboratorio(const char *variavel = "LAB_PC_NS")
{
    const char *nome = std::getenv(variavel);
    if (!nome || !*nome || std::strchr(nome, '/'))
        return false;
    struct stat doLab = {};
    struct stat proprio = {};
    if (::stat((std::string("/run/netns/") + nome).c_str(), &doLab) != 0 || ::stat("/proc/self/ns/net", &proprio) != 0)
        return false;
    return doLab.st_ino == proprio.st_ino && doLab.st_dev == proprio.st_dev;
}

} // namespace lab
