# Build settings that every target of the project links.
add_library(radozodiri_common INTERFACE)
target_compile_features(radozodiri_common INTERFACE cxx_std_20)
target_compile_options(radozodiri_common INTERFACE -Wall -Wextra)
target_compile_definitions(radozodiri_common INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CONTEXTLESS_CONNECT
    QT_NO_FOREACH
)

# ---- Hardening: the set Debian's dpkg-buildflags gives a package, which lintian looks for in every
# program: position-independent executables, the stack protector, fortified libc calls, and a
# relocation table made read-only after it is resolved at start (relro + now). On every target, so
# that the programs built here are the programs packaged.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
target_compile_options(radozodiri_common INTERFACE -fstack-protector-strong)
target_link_options(radozodiri_common INTERFACE LINKER:-z,relro LINKER:-z,now)
# Fortified calls only work with the optimiser on (glibc warns on every file otherwise), and the
# sanitizers' build leaves them out: AddressSanitizer checks those calls itself. -U first, because
# some compilers define it already.
if(NOT RADO_SANITIZADORES)
    target_compile_options(radozodiri_common INTERFACE
        "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()
