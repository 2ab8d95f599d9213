#pragma once

// How much waiting and re-sending a front end may ask of the engine: the command line's --wait and
// --retries refuse more, and the site window's boxes hold no more.
inline constexpr int MaiorEsperaMs = 600000; // ten minutes
inline constexpr int MaisTentativas = 100;
