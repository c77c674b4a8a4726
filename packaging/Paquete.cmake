# What `cmake --install` puts where, and the Debian package around it (`make package`).
# The kiosk's own folder (logs, pictures, settings) is never under the prefix: see
# CarpetaPrograma().
include(GNUInstallDirs)

install(TARGETS verificador RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/verificador.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/verificador.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES README.md packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# An example of the system-wide workstation file, every key commented; the administrator's
# edits survive upgrades (a conffile). The program reads /etc/verificador whatever the prefix.
install(FILES packaging/cn000pr.ini DESTINATION /etc/verificador)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/conffiles "/etc/verificador/cn000pr.ini\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_BINARY_DIR}/conffiles)

# The service: a systemd user unit and the X session of a kiosk user that starts it.
install(FILES packaging/verificador.service DESTINATION lib/systemd/user)
install(PROGRAMS packaging/verificador-sesion
    DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/verificador)
install(FILES packaging/verificador-sesion.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/xsessions RENAME verificador.desktop)

# The manual page carries the version and the changelog's date; both are compressed the way
# Debian keeps them (gzip -9n: no name, no time stamp).
file(STRINGS packaging/changelog _firma REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX MATCH "[0-9]+ [A-Z][a-z][a-z] [0-9][0-9][0-9][0-9]" VERIFICADOR_FECHA "${_firma}")
# The Spanish page is the reference (the kiosk speaks Spanish); the English one, the fallback
# every man reader finds, is shorter and points to it.
configure_file(packaging/verificador.1.in verificador.1 @ONLY)
configure_file(packaging/verificador.en.1.in verificador.en.1 @ONLY)
set(_comprimidos)
foreach(archivo IN ITEMS ${CMAKE_CURRENT_BINARY_DIR}/verificador.1
                         ${CMAKE_CURRENT_BINARY_DIR}/verificador.en.1
                         ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog)
    get_filename_component(nombre ${archivo} NAME)
    set(destino ${CMAKE_CURRENT_BINARY_DIR}/comprimidos/${nombre}.gz)
    add_custom_command(OUTPUT ${destino}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/comprimidos
        COMMAND gzip -9nc ${archivo} > ${destino}
        DEPENDS ${archivo} VERBATIM)
    list(APPEND _comprimidos ${destino})
endforeach()
add_custom_target(documentacion_paquete ALL DEPENDS ${_comprimidos})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/comprimidos/verificador.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/es/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/comprimidos/verificador.en.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 RENAME verificador.1.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/comprimidos/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME verificador)
set(CPACK_PACKAGE_CONTACT "Equipo del verificador <verificador@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "price-checker kiosk for retail stores")
# Debian wants the long description in lines of under 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "A shopper scans a product at a screen beside the shelves; the kiosk finds"
    "the article in the store's ERP database (SQL Server, Oracle, PostgreSQL or"
    "SQLite) and shows its description, code, price and picture. When idle it"
    "rotates the articles on offer or advertising pictures it downloads. A right"
    "click opens the operator's configuration dialog."
    ""
    "The package ships a systemd user service (notify protocol, watchdog,"
    "restarts) and an X session for a dedicated kiosk user; the screen saver"
    "stays off while the kiosk is shown. The option --demo runs it on a"
    "complete demo store.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# Every kiosk: the fonts its layout is measured with, and Qt Serial Port for a serial scanner.
# The database drivers depend on the store's platform: SQL Server (the usual one) and the demo
# are recommended, the rest suggested. The spoken price (and the demo, which speaks) runs the
# espeak-ng program.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, libqt6serialport6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6sql6-odbc, tdsodbc, libqt6sql6-sqlite, espeak-ng")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libqt6sql6-psql")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
include(CPack)
