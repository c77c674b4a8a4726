#!/bin/sh
# The install sets: what `make demo` installs holds no server, monitoring daemon, packaging or
# test tool (a store PC is no build farm), and what `make test` installs holds all of it.
# Usage: dependencias.sh PROJECT_DIR
set -u
script="$1/scripts/instalar-dependencias"
demo=$("$script" --lista demo) || exit 2
pruebas=$("$script" --lista pruebas) || exit 2
fallas=0
# Servers, monitoring, packaging and the tests' own tools.
for prohibido in postgresql prometheus mariadb-server mysql-server lintian dpkg-dev debhelper \
    man-db xvfb xdotool imagemagick clang clang-format zbar-tools poppler-utils sox sqlite3; do
    if printf '%s\n' "$demo" | grep -qx "$prohibido"; then
        echo "make demo installs $prohibido" >&2
        fallas=1
    fi
done
if printf '%s\n' "$demo" | grep -Eq -- '-server$|-daemon$|^prometheus'; then
    echo "make demo installs a server" >&2
    fallas=1
fi
for paquete in $demo postgresql prometheus xvfb lintian; do
    if ! printf '%s\n' "$pruebas" | grep -qx "$paquete"; then
        echo "make test does not install $paquete" >&2
        fallas=1
    fi
done
exit $fallas
