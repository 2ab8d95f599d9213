#pragma once

#include <QEventLoop>

#include <optional>

// Starts one of the engine's runs and waits for its end in an event loop of the command line's own:
// the engine itself never waits. `terminou` is the run's signal that carries its result.
template <typename Trabalho, typename Resultado>
Resultado Aguarda(Trabalho &trabalho, void (Trabalho::*terminou)(const Resultado &))
{
    QEventLoop laco;
    std::optional<Resultado> resultado;
    QObject::connect(&trabalho, terminou, &laco, [&](const Resultado &r) {
        resultado = r;
        laco.quit();
    });
    trabalho.inicia();
    if (!resultado)
        laco.exec();
    return *resultado;
}
