#pragma once

// Runs one of the engine's entry points to its end in the test's own event loop, as a front end
// would: nothing in the engine waits. Empty when it did not end within `limiteMs` (a hang).

#include <QEventLoop>
#include <QTimer>

#include <optional>

template <typename Trabalho, typename Resultado>
std::optional<Resultado> AguardaFim(Trabalho &trabalho, void (Trabalho::*terminou)(const Resultado &), int limiteMs = 60000)
{
    QEventLoop laco;
    std::optional<Resultado> resultado;
    QObject::connect(&trabalho, terminou, &laco, [&](const Resultado &r) {
        resultado = r;
        laco.quit();
    });
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &laco, &QEventLoop::quit);
    trabalho.inicia();
    if (!resultado) {
        limite.start(limiteMs);
        laco.exec();
    }
    return resultado;
}
