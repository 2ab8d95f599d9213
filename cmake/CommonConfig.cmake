# Build settings that every target of the project links.

# The sanitizer build: clang with AddressSanitizer and UndefinedBehaviorSanitizer on every target,
# and the fuzz target (fuzz/). CMakePresets.json has it as the preset "sanitizadores".
option(RADO_SANITIZADORES
    "Build every target with AddressSanitizer and UndefinedBehaviorSanitizer (clang only), and the fuzz target"
    OFF)
if(RADO_SANITIZADORES AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "RADO_SANITIZADORES needs clang++ (libFuzzer): use the preset \"sanitizadores\" "
                        "or configure with CXX=clang++")
endif()

add_library(radozodiri_common INTERFACE)
if(RADO_SANITIZADORES)
    # Here rather than in CMAKE_CXX_FLAGS, so that the one option switches them on for every program,
    # the tests and the tools included: they all link this target.
    set(rado_sanitizadores -fsanitize=address,undefined -fno-sanitize-recover=undefined)
    target_compile_options(radozodiri_common INTERFACE ${rado_sanitizadores} -fno-omit-frame-pointer)
    target_link_options(radozodiri_common INTERFACE ${rado_sanitizadores})
endif()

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
