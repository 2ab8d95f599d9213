#pragma once

// What a run of the program tells its caller, so that a script can tell the three apart.
enum class CodigoSaida {
    Sucesso = 0,     // the network answered as asked
    SemResposta = 1, // a unit did not answer, or did not take what was sent
    ErroLocal = 2,   // a bad argument, or this machine cannot do it (port 38 held, no adapter)
};

inline int ValorSaida(CodigoSaida codigo)
{
    return static_cast<int>(codigo);
}
