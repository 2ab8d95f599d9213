# Build settings that every target of the project links.
add_library(radozodiri_common INTERFACE)
target_compile_features(radozodiri_common INTERFACE cxx_std_20)
target_compile_options(radozodiri_common INTERFACE -Wall -Wextra)
target_compile_definitions(radozodiri_common INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CONTEXTLESS_CONNECT
    QT_NO_FOREACH
)
