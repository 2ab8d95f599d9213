# Shared by ./run, ./test and bench/run: installs the Debian packages the project needs when they are
# missing, then configures and builds with a preset of CMakePresets.json. Sourced, not run.

PACOTES=(cmake g++ make qt6-base-dev iproute2 xvfb xauth xdotool fonts-wine libcap2-bin
         clang libclang-rt-14-dev clang-format desktop-file-utils appstream dpkg-dev file
         scdoc man-db lintian weston qt6-wayland qt6-base-private-dev libwayland-dev wayland-protocols
         qt6-l10n-tools libreoffice-calc-nogui qt6-translations-l10n)

como_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "This step needs root: $*" >&2
        return 1
    fi
}

instala_dependencias() {
    local faltam=()
    local p
    for p in "${PACOTES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltam+=("$p")
    done
    [ ${#faltam[@]} -eq 0 ] && return 0
    echo "Installing: ${faltam[*]}"
    como_root apt-get update -qq
    como_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${faltam[@]}"
}

# compila [PRESET [FOLDER]]: configures with the preset (default "padrao": build/) and builds, into
# FOLDER instead of the preset's own when given.
compila() {
    local preset=${1:-padrao} pasta=${2:-}
    if [ -n "$pasta" ]; then
        cmake --preset "$preset" -B "$pasta" >/dev/null
        cmake --build "$pasta" -j"$(nproc)"
    else
        cmake --preset "$preset" >/dev/null
        cmake --build --preset "$preset" -j"$(nproc)"
    fi
}
