#pragma once

// How much waiting and re-sending a front end may ask of the engine: the command line's --wait and
// --retries refuse more, and the site window's boxes hold no more; and what it asks by default.
inline constexpr int MaiorEsperaMs = 600000; // ten minutes
inline constexpr int MaisTentativas = 100;
// What a front end asks when its user gives no wait or re-sends: every subcommand's --wait (and
// provision's --timeout) and --retries, and the site window's boxes.
inline constexpr int EsperaPadraoMs = 2000;
inline constexpr int TentativasPadrao = 2;
