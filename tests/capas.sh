#!/bin/sh
# The layering check: the core library never reaches the windows, neither through the UI
# library's headers nor through Qt's widget modules (Widgets, PrintSupport, Charts); nor do the
# core's tests and their support library, which link no widgets.
# Usage: capas.sh PROJECT_DIR QT_MODULE_INCLUDE_DIR...
set -u
raiz=$1
shift
fallas=0
nucleo="$raiz/src/core $raiz/tests/core $raiz/tests/support/core"

# shellcheck disable=SC2086 # the three folders, split on purpose
if grep -rnE '"(support/)?ui/' $nucleo; then
    echo "the core includes the UI library" >&2
    fallas=1
fi

for carpeta in "$@"; do
    modulo=$(basename "$carpeta")
    if [ ! -d "$carpeta" ]; then
        echo "no headers of $modulo at $carpeta" >&2
        exit 2
    fi
    # Every class header the module offers (its lower-case files repeat some of Qt Gui's).
    cabeceras=$(ls "$carpeta" | grep '^Q' | paste -sd '|')
    # shellcheck disable=SC2086
    if grep -rnE "#[[:space:]]*include[[:space:]]*<(($modulo/)?($cabeceras)|$modulo)>" $nucleo; then
        echo "the core includes headers of $modulo" >&2
        fallas=1
    fi
done
exit $fallas
