# Install rules and the Debian packages.
#   cmake --install <build> [--prefix DIR] [--component radozodiri|unitsim]
#   cd <build> && cpack -G DEB
# Component radozodiri: the program and what a desktop needs to list and show it. Component unitsim:
# the simulated units and the lab network they run in, for trying the program without hardware.
include(GNUInstallDirs)

# The desktop entry and the AppStream data are known by this id; menus, software centres and users'
# pinned launchers keep it, so it must not change once released.
set(RADO_ID_APLICACAO io.github.radozodiri.RADOzodiri)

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
install(FILES packaging/copyright
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/radozodiri COMPONENT radozodiri)

# unitsim and the lab script only ever run as root, the script by its full path and unitsim through
# `ip netns exec` inside the network the script makes; unitsim refuses to run anywhere else. So they
# stay off everyone's PATH, in a folder of their own, where "lab" clashes with nothing.
set(RADO_DIR_LAB ${CMAKE_INSTALL_LIBEXECDIR}/radozodiri)
install(TARGETS unitsim RUNTIME DESTINATION ${RADO_DIR_LAB} COMPONENT unitsim)
install(PROGRAMS tools/lab DESTINATION ${RADO_DIR_LAB} COMPONENT unitsim)
install(FILES tools/demo-unidades.txt
    DESTINATION ${CMAKE_INSTALL_DATADIR}/radozodiri COMPONENT unitsim)
install(FILES packaging/copyright
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/radozodiri-unitsim COMPONENT unitsim)

# One .deb per component: a PC on site gets the program alone, without a simulator that answers as
# units do; whoever wants to try the program without hardware adds radozodiri-unitsim.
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
set(CPACK_COMPONENTS_ALL radozodiri unitsim)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RADO_MANTENEDOR}")
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# In the descriptions below the first line is the package's summary and an empty line parts
# paragraphs; CPack indents the rest as the control file wants it.

set(CPACK_DEBIAN_RADOZODIRI_PACKAGE_NAME radozodiri)
# setcap, for the post-install step.
set(CPACK_DEBIAN_RADOZODIRI_PACKAGE_DEPENDS libcap2-bin)
set(CPACK_COMPONENT_RADOZODIRI_DESCRIPTION
"Find access-control units on the local network and configure them
RADOzodiri finds the access-control controllers (remote units) on the local
network by UDP broadcast, shows each unit's identity and network settings,
changes them one at a time, provisions a unit with the default set-up and
sends any command text to a unit.

The program listens on UDP port 38. On installation it is given the file
capability cap_net_bind_service, so that an ordinary user can run it.")

cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_BINDIR BASE_DIRECTORY ${CPACK_PACKAGING_INSTALL_PREFIX}
    NORMALIZE OUTPUT_VARIABLE RADO_PROGRAMA_INSTALADO)
cmake_path(APPEND RADO_PROGRAMA_INSTALADO radozodiri)
configure_file(packaging/debian/postinst.in ${CMAKE_BINARY_DIR}/pacote/radozodiri/postinst @ONLY)
set(CPACK_DEBIAN_RADOZODIRI_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/pacote/radozodiri/postinst)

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
