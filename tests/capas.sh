#!/bin/sh
# The layering check: the core library never reaches the windows, neither through the UI
# library's headers nor through Qt's widget modules (Widgets, PrintSupport, Charts).
# Usage: capas.sh SRC QT_MODULE_INCLUDE_DIR...
set -u
src=$1
shift
fallas=0

if grep -rn '"ui/' "$src/core"; then
    echo "src/core includes the UI library" >&2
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
    if grep -rnE "#[[:space:]]*include[[:space:]]*<(($modulo/)?($cabeceras)|$modulo)>" "$src/core"; then
        echo "src/core includes headers of $modulo" >&2
        fallas=1
    fi
done
exit $fallas
