# The translations of a program's texts: each language's .ts of the folder's traducoes/ compiled at
# build time by Qt's lrelease into the library's resources, under :/traducoes.
#   rado_traducoes(LIBRARY PROGRAM LANGUAGE...)   e.g. rado_traducoes(radocli radozodiri-cli pt_BR)
find_program(RADO_LRELEASE NAMES lrelease lrelease-qt6 PATHS /usr/lib/qt6/bin ${QT6_INSTALL_PREFIX}/bin
    DOC "Qt's lrelease, which compiles the translations of radozodiri-cli and the site window (Debian: qt6-l10n-tools)")
if(NOT RADO_LRELEASE)
    message(FATAL_ERROR "lrelease not found: the programs' translations need it (apt install qt6-l10n-tools)")
endif()

function(rado_traducoes biblioteca programa)
    set(qms)
    foreach(lingua ${ARGN})
        set(ts ${CMAKE_CURRENT_SOURCE_DIR}/traducoes/${programa}_${lingua}.ts)
        set(qm ${CMAKE_CURRENT_BINARY_DIR}/${programa}_${lingua}.qm)
        add_custom_command(OUTPUT ${qm}
            COMMAND ${RADO_LRELEASE} -silent ${ts} -qm ${qm}
            DEPENDS ${ts}
            COMMENT "Translation ${lingua} of ${programa}"
            VERBATIM)
        list(APPEND qms ${qm})
    endforeach()
    set_source_files_properties(${qms} PROPERTIES GENERATED TRUE)
    qt_add_resources(${biblioteca} traducoes_${biblioteca} PREFIX /traducoes BASE ${CMAKE_CURRENT_BINARY_DIR} FILES ${qms})
endfunction()
