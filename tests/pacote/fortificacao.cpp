// Built with the flags every program of the project gets: a copy past the end of a buffer whose size
// the compiler knows, of a length that only the run knows, must be stopped by the fortified libc
// call (the process aborts with glibc's message), not done.
// Usage: fortificacao LENGTH; copies LENGTH bytes into an 8-byte buffer.

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    const std::size_t tamanho = std::strtoul(argv[1], nullptr, 10);
    char origem[64];
    std::memset(origem, 'x', sizeof origem);
    char destino[8];
    std::memcpy(destino, origem, tamanho);
    std::printf("%.*s\n", int(tamanho < sizeof destino ? tamanho : sizeof destino), destino);
    return 0;
}
