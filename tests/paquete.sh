#!/bin/sh
# The Debian package of the program the tests ran: built by CPack into a folder of its own,
# checked by lintian (any warning fails), and read back for what the kiosk's maintainers rely on
# (the Spanish manual page, the example settings file kept as a configuration file, the unit's
# umask, the recommended speech synthesizer).
# Usage: paquete.sh BUILD_DIR
set -eu
build=$1
carpeta=$(mktemp -d /tmp/verificador-paquete.XXXXXX)
trap 'rm -rf "$carpeta"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$carpeta" >"$carpeta/cpack.log" 2>&1 ||
    { cat "$carpeta/cpack.log" >&2; exit 1; }
deb=$(ls "$carpeta"/verificador_*.deb)
fallas=0
falla() { echo "$1" >&2; fallas=1; }

lintian --fail-on warning,error --tag-display-limit 0 "$deb" >&2 || falla "lintian does not accept the package"

contenido=$(dpkg-deb -c "$deb")
for ruta in ./usr/share/man/es/man1/verificador.1.gz ./usr/share/man/man1/verificador.1.gz \
    ./etc/verificador/cn000pr.ini ./usr/lib/systemd/user/verificador.service; do
    echo "$contenido" | grep -q " $ruta\$" || falla "missing from the package: $ruta"
done
dpkg-deb -f "$deb" Recommends | grep -qw espeak-ng || falla "espeak-ng is not recommended"
dpkg-deb -e "$deb" "$carpeta/control"
grep -qx /etc/verificador/cn000pr.ini "$carpeta/control/conffiles" ||
    falla "the example settings file is not a configuration file"
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/lib/systemd/user/verificador.service |
    grep -qx 'UMask=0077' || falla "the unit does not set UMask=0077"
exit $fallas
