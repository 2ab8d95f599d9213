#pragma once

// What a run of the program tells its caller, so that a script can tell the three apart.
enum class CodigoSaida
{
    Sucesso = 0,     // the network answered as asked
    SemResposta = 1, // a unit did not answer, or did not take what was sent
    ErroLocal = 2,   // a bad argument, or this machine cannot do it (port 38 held, no adapter)
    // 128 + the signal's number after SIGINT (130) or SIGTERM (143), as a shell reports it.
};

inline CodigoSaida CodigoDoSinal(int sinal)
{
    return static_cast<CodigoSaida>(128 + sinal);
}

inline int ValorSaida(CodigoSaida codigo)
{
    return static_cast<int>(codigo);
}
