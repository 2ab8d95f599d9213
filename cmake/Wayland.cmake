# What the window needs to speak to a Wayland compositor itself, beside Qt: the window's xdg_toplevel
# from Qt's platform interface (qt6-base-private-dev), libwayland-client (libwayland-dev) and the
# xdg-shell requests made from the protocol's own description (wayland-protocols, wayland-scanner).
# Used by ui/ampliacaowayland.cpp only; the library is the one the Wayland platform loads anyway.

find_package(PkgConfig REQUIRED)
pkg_check_modules(RADO_WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
pkg_get_variable(RADO_WAYLAND_PROTOCOLOS wayland-protocols pkgdatadir)
find_program(RADO_WAYLAND_SCANNER wayland-scanner REQUIRED)
get_target_property(rado_qpa Qt6::GuiPrivate INTERFACE_INCLUDE_DIRECTORIES)
find_path(RADO_QPA_NATIVO qpa/qplatformnativeinterface.h PATHS ${rado_qpa} NO_DEFAULT_PATH)
set(rado_xdg_shell ${RADO_WAYLAND_PROTOCOLOS}/stable/xdg-shell/xdg-shell.xml)
if(NOT RADO_WAYLAND_PROTOCOLOS OR NOT EXISTS ${rado_xdg_shell} OR NOT RADO_QPA_NATIVO)
    message(FATAL_ERROR "The window's Wayland part needs qt6-base-private-dev, libwayland-dev and "
                        "wayland-protocols (Debian 12: apt-get install qt6-base-private-dev libwayland-dev "
                        "wayland-protocols)")
endif()

set(rado_wayland_gerado ${CMAKE_BINARY_DIR}/wayland)
add_custom_command(
    OUTPUT ${rado_wayland_gerado}/xdg-shell-client-protocol.h
    COMMAND ${CMAKE_COMMAND} -E make_directory ${rado_wayland_gerado}
    COMMAND ${RADO_WAYLAND_SCANNER} client-header ${rado_xdg_shell} ${rado_wayland_gerado}/xdg-shell-client-protocol.h
    DEPENDS ${rado_xdg_shell}
    COMMENT "xdg-shell's client header"
    VERBATIM)

# Linked by the window's library, which lists the header among its sources so that it is made first.
set(RADO_WAYLAND_CABECALHOS ${rado_wayland_gerado}/xdg-shell-client-protocol.h)
add_library(rado_wayland INTERFACE)
target_include_directories(rado_wayland SYSTEM INTERFACE ${rado_wayland_gerado})
target_link_libraries(rado_wayland INTERFACE Qt6::GuiPrivate PkgConfig::RADO_WAYLAND_CLIENT)
