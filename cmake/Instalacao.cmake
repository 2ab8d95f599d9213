# Install rules and the Debian packages.
#   cmake --install <build> [--prefix DIR] [--component radozodiri|cli|unitsim]
#   cd <build> && cpack -G DEB
# Component radozodiri: the window and what a desktop needs to list and show it. Component cli:
# radozodiri-cli, which needs no graphical library, for scripts and headless commissioning PCs.
# Component unitsim: the simulated units and the lab network they run in, for trying the programs
# without hardware.
include(GNUInstallDirs)
# Read while configuring: the release's date (for the man pages) and the receive-buffer cap (for the
# post-install step).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/packaging/debian/changelog ${CMAKE_SOURCE_DIR}/packaging/sysctl/30-radozodiri.conf)

# Man pages, from scdoc sources, and the changelog, compressed as Debian wants them (gzip -9n: the
# best compression, no name or time stamp, so that the same sources give the same bytes).
find_program(RADO_SCDOC scdoc)
find_program(RADO_GZIP gzip REQUIRED)
set(RADO_DIR_DOCS ${CMAKE_BINARY_DIR}/docs)
file(MAKE_DIRECTORY ${RADO_DIR_DOCS})
set(RADO_PAGINAS)
# A page carries the date of the release it describes, the newest changelog entry's, not the day
# it was built.
file(STRINGS packaging/debian/changelog RADO_ASSINATURA REGEX "^ -- .*>  " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- .*>  " "" RADO_DATA_VERSAO "${RADO_ASSINATURA}")
execute_process(COMMAND date -u -d "${RADO_DATA_VERSAO}" +%s
    OUTPUT_VARIABLE RADO_EPOCA_VERSAO OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0 OR NOT RADO_EPOCA_VERSAO MATCHES "^[0-9]+$")
    message(FATAL_ERROR "packaging/debian/changelog: no date in its newest entry's last line")
endif()
if(RADO_SCDOC)
    foreach(pagina radozodiri.1 radozodiri-cli.1 radozodiri-site.1)
        add_custom_command(OUTPUT ${RADO_DIR_DOCS}/${pagina} ${RADO_DIR_DOCS}/${pagina}.gz
            COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${RADO_EPOCA_VERSAO}
                    sh -c "\"$1\" < \"$2\" > \"$3\" && \"$4\" -9nc \"$3\" > \"$3.gz\""
                    sh ${RADO_SCDOC} ${CMAKE_SOURCE_DIR}/packaging/man/${pagina}.scd
                    ${RADO_DIR_DOCS}/${pagina} ${RADO_GZIP}
            DEPENDS ${CMAKE_SOURCE_DIR}/packaging/man/${pagina}.scd ${CMAKE_SOURCE_DIR}/packaging/debian/changelog
            COMMENT "Man page ${pagina}"
            VERBATIM)
        list(APPEND RADO_PAGINAS ${RADO_DIR_DOCS}/${pagina}.gz)
    endforeach()
else()
    message(WARNING "scdoc not found: the man pages are neither built nor installed (apt install scdoc)")
endif()
add_custom_command(OUTPUT ${RADO_DIR_DOCS}/changelog.gz
    COMMAND sh -c "\"$1\" -9nc \"$2\" > \"$3\"" sh ${RADO_GZIP}
            ${CMAKE_SOURCE_DIR}/packaging/debian/changelog ${RADO_DIR_DOCS}/changelog.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/debian/changelog
    COMMENT "Compressing the changelog"
    VERBATIM)
add_custom_target(documentacao ALL DEPENDS ${RADO_PAGINAS} ${RADO_DIR_DOCS}/changelog.gz)

# lintian's notes that are wrong about a package, each with the reason in the file.
function(rado_instala_excecoes_lintian componente pacote)
    install(FILES packaging/lintian/${pacote}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT ${componente})
endfunction()

# What every package's doc folder holds (Debian policy: the copyright notice and the changelog).
function(rado_instala_docs componente pacote)
    install(FILES packaging/copyright ${RADO_DIR_DOCS}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${pacote} COMPONENT ${componente})
endfunction()

# The receive-buffer cap the listener on port 38 needs, for each package with such a program. Each
# package ships it under its own name, since dpkg refuses two packages owning one path, and either
# can be installed alone. lib/sysctl.d under the prefix, not the library folder: systemd-sysctl and
# `sysctl --system` read /usr/lib/sysctl.d and /usr/local/lib/sysctl.d, never a multiarch folder.
file(STRINGS packaging/sysctl/30-radozodiri.conf RADO_RMEM_MAX REGEX "^net\\.core\\.rmem_max")
string(REGEX REPLACE "^[^=]*=[ \t]*([0-9]+).*" "\\1" RADO_RMEM_MAX "${RADO_RMEM_MAX}")
if(NOT RADO_RMEM_MAX MATCHES "^[0-9]+$")
    message(FATAL_ERROR "packaging/sysctl/30-radozodiri.conf sets no net.core.rmem_max")
endif()
function(rado_instala_sysctl componente pacote)
    install(FILES packaging/sysctl/30-radozodiri.conf RENAME 30-${pacote}.conf
        DESTINATION lib/sysctl.d COMPONENT ${componente})
endfunction()

# The desktop entry and the AppStream data are named by RADO_ID_APLICACAO (CMakeLists.txt), the id the
# window gives the desktop.

install(TARGETS radozodiri RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT radozodiri)
install(FILES packaging/${RADO_ID_APLICACAO}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT radozodiri)
install(FILES packaging/${RADO_ID_APLICACAO}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT radozodiri)
# The same artwork the window's icon is made of (ui/resources.qrc).
foreach(tamanho 16 32 48 128)
    install(FILES ui/icons/radozodiri-${tamanho}.png RENAME radozodiri.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${tamanho}x${tamanho}/apps
        COMPONENT radozodiri)
endforeach()
install(FILES ui/icons/radozodiri.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT radozodiri)
if(RADO_SCDOC)
    install(FILES ${RADO_DIR_DOCS}/radozodiri.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT radozodiri)
endif()
# The site window, in the same package: its own desktop entry, AppStream data, icon and man page.
install(TARGETS radozodiri-site RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT radozodiri)
install(FILES packaging/${RADO_ID_SITIO}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT radozodiri)
install(FILES packaging/${RADO_ID_SITIO}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT radozodiri)
foreach(tamanho 16 32 48 128)
    install(FILES sitio/icones/radozodiri-site-${tamanho}.png RENAME radozodiri-site.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${tamanho}x${tamanho}/apps
        COMPONENT radozodiri)
endforeach()
install(FILES sitio/icones/radozodiri-site.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT radozodiri)
if(RADO_SCDOC)
    install(FILES ${RADO_DIR_DOCS}/radozodiri-site.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT radozodiri)
endif()
rado_instala_docs(radozodiri radozodiri)
rado_instala_excecoes_lintian(radozodiri radozodiri)
rado_instala_excecoes_lintian(cli radozodiri-cli)
rado_instala_sysctl(radozodiri radozodiri)

# The command line, without the window's libraries.
install(TARGETS radozodiri-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT cli)
if(RADO_SCDOC)
    install(FILES ${RADO_DIR_DOCS}/radozodiri-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT cli)
endif()
# Where bash-completion loads a command's completion from on first use, and the folder Debian's zsh
# keeps in its function path for packaged completions.
install(FILES packaging/completion/radozodiri-cli.bash RENAME radozodiri-cli
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT cli)
install(FILES packaging/completion/_radozodiri-cli
    DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions COMPONENT cli)
rado_instala_docs(cli radozodiri-cli)
rado_instala_sysctl(cli radozodiri-cli)

# unitsim and the lab script only ever run as root, the script by its full path and unitsim through
# `ip netns exec` inside the network the script makes; unitsim refuses to run anywhere else. So they
# stay off everyone's PATH, in a folder of their own, where "lab" clashes with nothing.
set(RADO_DIR_LAB ${CMAKE_INSTALL_LIBEXECDIR}/radozodiri)
install(TARGETS unitsim RUNTIME DESTINATION ${RADO_DIR_LAB} COMPONENT unitsim)
install(PROGRAMS tools/lab DESTINATION ${RADO_DIR_LAB} COMPONENT unitsim)
install(FILES tools/demo-unidades.txt
    DESTINATION ${CMAKE_INSTALL_DATADIR}/radozodiri COMPONENT unitsim)
rado_instala_docs(unitsim radozodiri-unitsim)

# One .deb per component: a PC on site gets the programs alone, without a simulator that answers as
# units do; a headless commissioning box gets the command line without the window's libraries;
# whoever wants to try the programs without hardware adds radozodiri-unitsim.
# The Maintainer field: whoever builds packages to hand out sets it to a real name and address.
set(RADO_MANTENEDOR "RADOzodiri developers <radozodiri@example.org>" CACHE STRING
    "Maintainer field of the Debian packages: name <e-mail>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME radozodiri)
set(CPACK_PACKAGE_VENDOR "RADOzodiri developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
# Only these: an install rule that names no component must not turn into a package of its own.
set(CPACK_COMPONENTS_ALL radozodiri cli unitsim)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RADO_MANTENEDOR}")
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# In the descriptions below the first line is the package's summary and an empty line parts
# paragraphs; CPack indents the rest as the control file wants it.

set(CPACK_DEBIAN_RADOZODIRI_PACKAGE_NAME radozodiri)
# setcap, for the post-install step; the Qt platform plugins, without which a Qt window cannot open
# (libqt6gui6 only recommends them); Qt's own translations, without which the site window's file
# dialogs and buttons stay English under pt_BR.
set(CPACK_DEBIAN_RADOZODIRI_PACKAGE_DEPENDS "libcap2-bin, qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_RADOZODIRI_PACKAGE_RECOMMENDS radozodiri-cli)
set(CPACK_COMPONENT_RADOZODIRI_DESCRIPTION
"Find access-control units on the local network and configure them
RADOzodiri finds the access-control controllers (remote units) on the local
network by UDP broadcast, shows each unit's identity and network settings,
changes them one at a time, provisions a unit with the default set-up and
sends any command text to a unit. A second window, radozodiri-site,
commissions a whole site from a table or a CSV plan.

The programs listen on UDP port 38. On installation they are given the file
capability cap_net_bind_service, so that an ordinary user can run them, and
the kernel's cap on a socket's receive buffer (net.core.rmem_max) is raised
so that the replies of a large site are not lost.")

# The post-install step of each package with programs that listen on port 38.
function(rado_postinst componente pacote)
    cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_BINDIR BASE_DIRECTORY ${CPACK_PACKAGING_INSTALL_PREFIX}
        NORMALIZE OUTPUT_VARIABLE pasta)
    set(RADO_PROGRAMAS_INSTALADOS)
    foreach(programa ${ARGN})
        cmake_path(APPEND pasta ${programa} OUTPUT_VARIABLE caminho)
        list(APPEND RADO_PROGRAMAS_INSTALADOS ${caminho})
    endforeach()
    list(JOIN RADO_PROGRAMAS_INSTALADOS " " RADO_PROGRAMAS_INSTALADOS)
    set(RADO_PACOTE ${pacote})
    configure_file(packaging/debian/postinst.in ${CMAKE_BINARY_DIR}/pacote/${pacote}/postinst @ONLY)
    string(TOUPPER ${componente} c)
    set(CPACK_DEBIAN_${c}_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/pacote/${pacote}/postinst PARENT_SCOPE)
endfunction()
rado_postinst(radozodiri radozodiri radozodiri radozodiri-site)

set(CPACK_DEBIAN_CLI_PACKAGE_NAME radozodiri-cli)
set(CPACK_DEBIAN_CLI_PACKAGE_DEPENDS libcap2-bin)
set(CPACK_COMPONENT_CLI_DESCRIPTION
"Find and configure access-control units from the command line
radozodiri-cli finds the access-control controllers (remote units) on the
local network by UDP broadcast, changes their network settings, provisions
many units at once with the default set-up, commissions a whole site from a
plan file and sends any command text to a unit, for scripts and for headless
commissioning computers. It needs no graphical library.

The program listens on UDP port 38. On installation it is given the file
capability cap_net_bind_service, so that an ordinary user can run it, and
the kernel's cap on a socket's receive buffer (net.core.rmem_max) is raised
so that the replies of a large site are not lost.")
rado_postinst(cli radozodiri-cli radozodiri-cli)

set(CPACK_DEBIAN_UNITSIM_PACKAGE_NAME radozodiri-unitsim)
# The lab script makes its network with ip.
set(CPACK_DEBIAN_UNITSIM_PACKAGE_DEPENDS iproute2)
set(CPACK_COMPONENT_UNITSIM_DESCRIPTION
"Simulated access-control units for trying RADOzodiri without hardware
unitsim plays any number of access-control units, answering discovery and
settings commands as the real units do. It runs only inside a private network
of Linux network namespaces, which the lab script in this package makes and
removes again, so its broadcasts never reach a real network. Both need root.")

include(CPack)
