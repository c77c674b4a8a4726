#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// An INI file as Windows reads it: sections and keys found whatever their letter case (a file
// copied from a Windows kiosk may say [VERIFICADOR] or DRIVERSQLSERVER=). Of two spellings of
// the same key, the one that sorts first (capitals before small letters) wins.
class ArchivoIni {
public:
    // Reads the file at `ruta`; a missing or unreadable file holds no key.
    explicit ArchivoIni(const QString& ruta);

    // The workstation files named `nombre` LeerIni reads, in its order: the program folder's,
    // then the system-wide one beneath it.
    static QStringList Rutas(const QString& nombre);

    bool existe() const { return mExiste; }
    // The key's text (a value with commas as written), or nothing when the section or the key
    // is missing.
    std::optional<QString> valor(const QString& seccion, const QString& clave) const;

private:
    bool mExiste = false;
    // Lower-case "section/key" to value.
    QHash<QString, QString> mValores;
};
