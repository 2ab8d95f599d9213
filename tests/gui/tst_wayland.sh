#!/usr/bin/env bash
# The window under a Wayland compositor: a headless weston of this test's own, the program and the
# window test each in an empty network namespace (the window opens its sockets when it starts).
# Read from the protocol log (WAYLAND_DEBUG): the app id the window gives the compositor is the id of
# the desktop entry that is installed, so that the desktop finds the window's icon; the window asks
# for one fixed size and keeps it; the maximise button of the title bar Qt draws does nothing.
#   tst_wayland.sh SOURCE_DIR APP_ID RADOZODIRI TST_WAYLAND
# Exit code: 0 when all checks pass, 1 when one fails, 77 when weston or Qt's Wayland platform is
# missing, or no network namespace can be made.
set -uo pipefail
fonte=$1 id=$2 programa=$3 teste=$4
source "$(dirname "${BASH_SOURCE[0]}")/../comum/verificacoes.sh"
exige_ferramentas weston unshare

# An empty network namespace: as root a plain one, else one inside a user namespace of its own.
if [ "$(id -u)" -eq 0 ] && unshare -n true 2>/dev/null; then
    isolado=(unshare -n)
elif unshare -rn true 2>/dev/null; then
    isolado=(unshare -rn)
else
    echo "SKIP: no network namespace can be made here (unshare -n)"
    exit 77
fi

weston_pid=
encerra() {
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null
        wait "$weston_pid" 2>/dev/null
    fi
    rm -rf "$tmp"
}
trap encerra EXIT

export XDG_RUNTIME_DIR=$tmp/run WAYLAND_DISPLAY=radozodiri-teste QT_QPA_PLATFORM=wayland
# The pixman compositor has no GPU to offer, and the window draws with the CPU: no client buffer
# integration, so that Qt does not start Mesa's EGL, whose failed start-up here leaves an allocation
# of an unloaded driver that the sanitizer build reports as a leak.
export QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=nenhuma
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The pixman renderer draws what a desktop would show; the headless back end needs no screen.
weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --no-config \
    --socket="$WAYLAND_DISPLAY" >"$tmp/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; then
    echo "SKIP: weston cannot run here:"
    tail -5 "$tmp/weston.log" | sed 's/^/    /'
    exit 77
fi

# The last value a request was sent with in a protocol log, e.g. ultimo set_min_size LOG -> "619, 468".
ultimo() { grep -oE "xdg_[a-z]+@[0-9]+\.$1\([^)]*\)" "$2" | tail -n1 | sed -E 's/^[^(]*\((.*)\)$/\1/'; }
tamanhos_janela() { grep -oE 'set_window_geometry\([^)]*\)' "$1" | sed -E 's/.*\([^,]*, [^,]*, (.*)\)/\1/' | sort -u; }

# ---- The program itself, until its window has been drawn once; then it is ended.
WAYLAND_DEBUG=1 "${isolado[@]}" "$programa" >"$tmp/programa.out" 2>"$tmp/programa.log" &
programa_pid=$!
for _ in $(seq 300); do
    grep -qE 'wl_surface@[0-9]+\.attach\(wl_buffer' "$tmp/programa.log" && break
    kill -0 "$programa_pid" 2>/dev/null || break
    sleep 0.1
done
if grep -q 'Could not find the Qt platform plugin "wayland"' "$tmp/programa.log"; then
    echo "SKIP: Qt's Wayland platform is not installed (qt6-wayland)"
    exit 77
fi
kill "$programa_pid" 2>/dev/null
wait "$programa_pid" 2>/dev/null
if ! grep -qE 'wl_surface@[0-9]+\.attach\(wl_buffer' "$tmp/programa.log"; then
    falha "the program's window was never drawn:"
    grep -vE '^\[ *[0-9.]+\]' "$tmp/programa.log" | tail -20 | sed 's/^/    /' >&2
fi

[ -f "$fonte/packaging/$id.desktop" ] || falha "no desktop entry packaging/$id.desktop"
app_id=$(ultimo set_app_id "$tmp/programa.log")
[ "$app_id" = "\"$id\"" ] || falha "the window's app id is ${app_id:-not set}, not \"$id\" (its desktop entry's id)"
titulo=$(ultimo set_title "$tmp/programa.log")
[ "$titulo" = '"RADOzodiri 1.7"' ] || falha "the window's title is ${titulo:-not set}"
minimo=$(ultimo set_min_size "$tmp/programa.log")
maximo=$(ultimo set_max_size "$tmp/programa.log")
[ "$minimo" = "619, 468" ] && [ "$maximo" = "619, 468" ] ||
    falha "the window's minimum size is '$minimo' and its maximum '$maximo', not both 619, 468"
[ "$(tamanhos_janela "$tmp/programa.log" | wc -l)" -eq 1 ] ||
    falha "the window's size changed: $(tamanhos_janela "$tmp/programa.log" | tr '\n' ' ')"
! grep -qE 'set_(maximized|fullscreen)\(' "$tmp/programa.log" || falha "the program asked to be maximised"

# ---- The window test: the maximise button of the title bar Qt draws, pressed three times.
WAYLAND_DEBUG=1 "${isolado[@]}" "$teste" >"$tmp/teste.out" 2>"$tmp/teste.log"
codigo=$?
if [ "$codigo" -ne 0 ]; then
    falha "tst_wayland: exit code $codigo"
    grep -vE '^\[ *[0-9.]+\]' "$tmp/teste.log" | tail -20 | sed 's/^/    /' >&2
    sed 's/^/    /' "$tmp/teste.out" >&2
fi
# Each request withdrawn in the same message, before the compositor can answer it.
pedidos=$(grep -oE 'xdg_toplevel@[0-9]+\.(un)?set_maximized\(\)' "$tmp/teste.log" | sed 's/.*\.//' | tr '\n' ' ')
[ "$pedidos" = "$(printf 'set_maximized() unset_maximized() %.0s' 1 2 3)" ] ||
    falha "the window asked the compositor for '$pedidos', not set_maximized() then unset_maximized() three times"
! grep -A1 -E 'xdg_toplevel@[0-9]+\.set_maximized\(\)' "$tmp/teste.log" | grep -vE '^--$|set_maximized|unset_maximized' |
    grep -q . || falha "something was sent between the button's request and its withdrawal"
# The compositor has read them: it answered a frame drawn after the last one.
ultima=$(grep -nE 'unset_maximized\(\)' "$tmp/teste.log" | tail -n1 | cut -d: -f1)
[ -n "$ultima" ] && tail -n +"$ultima" "$tmp/teste.log" | grep -qE 'wl_callback@[0-9]+\.done\(' ||
    falha "the compositor answered no frame after the last press"
[ "$(tamanhos_janela "$tmp/teste.log" | wc -l)" -eq 1 ] ||
    falha "the window's size changed: $(tamanhos_janela "$tmp/teste.log" | tr '\n' ' ')"

conclui "the window under Wayland"
