#!/usr/bin/env python3
"""Turns the benchmark's JSON lines into bench/RESULTS.md."""
import datetime
import json
import os
import platform
import subprocess
import sys


def maquina():
    modelo = "?"
    try:
        with open("/proc/cpuinfo") as cpu:
            for linea in cpu:
                if linea.startswith("model name"):
                    modelo = linea.split(":", 1)[1].strip()
                    break
        with open("/proc/meminfo") as mem:
            total_kb = int(mem.readline().split()[1])
    except OSError:
        total_kb = 0
    carga = " / ".join(f"{c:.1f}" for c in os.getloadavg())
    return (f"{modelo}, {os.cpu_count()} cores, {total_kb / 1048576:.0f} GiB, "
            f"{platform.system()} {platform.release()}; load average when written {carga}")


def ms(us):
    return f"{us / 1000:.3f}"


def mediana(valores):
    valores = sorted(valores)
    n = len(valores)
    return (valores[n // 2] + valores[(n - 1) // 2]) / 2 if n else float("nan")


def por_etiqueta(pantalla):
    etiquetas = {}
    for corrida in pantalla:
        etiquetas.setdefault(corrida["etiqueta"], {}).setdefault(corrida["medida"], []).append(
            corrida)
    return etiquetas


def informe_pantalla(pantalla):
    lineas = [
        "## Kiosk screen (offscreen, 1920 × 1080)",
        "",
        "*start-up*: from the program's start to the idle screen painted, median of the runs;",
        "*Enter → painted*: from Enter in the code box to the price label painted, with the",
        "1920 × 1080 background and an 800 × 600 article picture, and for an article without",
        "picture; *rotation*: the offers pass's statement with its first article painted, and",
        "each next article painted (every display wait cut short).",
        "",
        "| demo | start-up | Enter → painted, picture (median / p99) "
        "| Enter → painted, no picture | rotation: statement + first | rotation: next |",
        "|---|---:|---:|---:|---:|---:|",
    ]
    for etiqueta, medidas in por_etiqueta(pantalla).items():
        arranque = mediana([c["arranque_ms"] for c in medidas.get("arranque", [])])
        lectura = medidas.get("lectura", [{}])[0]
        rotacion = medidas.get("rotacion", [{}])[0]

        def par(fila):
            return f"{ms(fila['mediana_us'])} / {ms(fila['p99_us'])}" if fila else "–"

        lineas.append(
            f"| {etiqueta} | {arranque:.1f} ({len(medidas.get('arranque', []))} runs) "
            f"| {par(lectura.get('con_imagen'))} | {par(lectura.get('sin_imagen'))} "
            f"| {par(rotacion.get('primer_articulo'))} | {par(rotacion.get('articulo_siguiente'))} |")
    for etiqueta, medidas in por_etiqueta(pantalla).items():
        lectura = medidas.get("lectura", [{}])[0]
        if "memoria_inicial_kb" in lectura:
            escaneos = lectura["con_imagen"]["n"] + lectura["sin_imagen"]["n"]
            lineas.append(
                f"\n{etiqueta}: the kiosk window's resident memory {lectura['memoria_inicial_kb'] / 1024:.1f} MB "
                f"after 10 warm-up scans (backgrounds and picture cached), "
                f"{lectura['memoria_kb'] / 1024:.1f} MB after {escaneos:.0f} more.")
        detalles = medidas.get("lectura_detalles", [{}])[0]
        if detalles:
            lineas.append(
                f"\n{etiqueta}: Enter → painted with every shopper's detail wired in and on (scale "
                f"labels, price per unit, offer saving, spoken price), median / p99 ms: "
                f"{par(detalles.get('con_imagen'))} with picture, "
                f"{par(detalles.get('sin_imagen'))} without.")
    return lineas + [""]


def informe_sonda(sondas, memorias, pantalla):
    lineas = []
    if sondas:
        lineas += [
            "## Enter → price on the screen (Xvfb, 1920 × 1080, from outside the program)",
            "",
            "A probe types each code with XTest at a random moment of the offer rotation, presses",
            "Enter and waits for the X server to report drawing above the code box (DAMAGE); the",
            "screen read back then (shared memory) confirms that it changed, else it waits for the",
            "next report. A click then ends the display. Photo-like 800 × 600 pictures, each its",
            "own.",
            "",
            "| demo | scans | median | p99 | max | no change seen |",
            "|---|---:|---:|---:|---:|---:|",
        ]
        for sonda in sondas:
            f = sonda["sonda_x11"]
            lineas.append(
                f"| {sonda['etiqueta']} | {f['n']:.0f} | {ms(f['mediana_us'])} | {ms(f['p99_us'])} "
                f"| {ms(f.get('max_us', 0))} | {sonda['sin_cambio']} |")
        lineas.append("")
    for etiqueta, medidas in por_etiqueta(pantalla).items():
        if "raspado" not in medidas:
            continue
        r = medidas["raspado"][0]
        lineas += [
            f"{etiqueta}: Enter → price painted with the metrics and the scan record wired in "
            f"(article without picture), median / p99 ms: {ms(r['sin_raspado']['mediana_us'])} / "
            f"{ms(r['sin_raspado']['p99_us'])} without scrapes, "
            f"{ms(r['con_raspado']['mediana_us'])} / {ms(r['con_raspado']['p99_us'])} while four "
            f"clients scraped /metrics 10 ms after each answer ({r['raspados_por_segundo']:.0f} scrapes/s, "
            f"median scrape {ms(r['raspados']['mediana_us'])} ms, "
            f"{r['raspados_fallidos']} failed).", ""]
    for memoria in memorias:
        marcas = memoria["memoria_kb_por_escaneos"]
        orden = sorted(marcas, key=lambda k: float("inf") if k == "fin" else int(k))
        texto = ", ".join(f"{k}: {marcas[k] / 1024:.1f} MB" for k in orden)
        lineas += [f"{memoria['etiqueta']}: the kiosk window's resident memory by distinct "
                   f"pictured articles scanned during the rotation — {texto}.", ""]
    return lineas


def informe_desglose(pantalla):
    """Where the time of Enter → answer on the screen goes (the program's X11 screen)."""
    lineas = []
    partes = [("tecla_y_caso", "key and scan use case"), ("pantalla", "layout and text fitting"),
              ("repintado", "repaint and flush"), ("total", "Enter → answer on the screen")]
    for etiqueta, medidas in por_etiqueta(pantalla).items():
        if "desglose" not in medidas:
            continue
        d = medidas["desglose"][0]
        lineas += [
            f"### Where the time goes ({etiqueta}, Xvfb, the program's X11 screen)",
            "",
            "From Enter to the answer on the screen, every shopper's detail on, median / p99 ms:",
            "the key's handling with the scan's use case (code read, resolution, rows, details,",
            "spoken text), the screen's layout and text fitting, and the repaint with its flush to",
            "the X server. An article's picture is decoded and painted after that repaint.",
            "",
            "| part | with picture | without picture |",
            "|---|---:|---:|",
        ]
        for clave, nombre in partes:
            celdas = []
            for caso in ("con_imagen", "sin_imagen"):
                f = d.get(caso, {}).get(clave)
                celdas.append(f"{ms(f['mediana_us'])} / {ms(f['p99_us'])}" if f else "—")
            lineas.append(f"| {nombre} | {celdas[0]} | {celdas[1]} |")
        lineas.append("")
    return lineas


def crecimiento_memoria(memoria):
    """MB the window grows from the 1,000th distinct picture to the last."""
    marcas = memoria["memoria_kb_por_escaneos"]
    if "1000" not in marcas or "fin" not in marcas:
        return float("nan")
    return (marcas["fin"] - marcas["1000"]) / 1024


def informe_objetivos(corridas, pantalla, sondas=(), memorias=(), informes=()):
    """The targets the kiosk is held to, and how far each is met."""
    lineas = ["## Targets", "", "| target | figure | met |", "|---|---:|:---:|"]

    def fila(objetivo, valor, limite, unidad):
        lineas.append(f"| {objetivo} | {valor:.2f} {unidad} | {'yes' if valor < limite else 'NO'} |")

    for corrida in corridas:
        etiqueta = corrida["etiqueta"]
        if etiqueta.startswith("sqlite-1000000"):
            fila(f"not-found scan < 2 ms median ({etiqueta})",
                 corrida["resolucion"]["inexistente"]["mediana_us"] / 1000, 2, "ms")
            fila(f"not-found scan ≤ 5 × the floor read beside it ({etiqueta})",
                 corrida["resolucion"]["inexistente"]["veces_piso"], 5.0001, "×")
        if etiqueta.startswith("postgresql"):
            fila(f"not-found scan < 1 ms median ({etiqueta})",
                 corrida["resolucion"]["inexistente"]["mediana_us"] / 1000, 1, "ms")
        memoria = corrida["memoria"]
        checks = memoria["escaneos"] - memoria["calentamiento"]
        fila(f"memory growth < 1 MB per 100,000 checks ({etiqueta})",
             (memoria["final_kb"] - memoria["tras_calentamiento_kb"]) / 1024 * 100000 / checks,
             1, "MB")
    for etiqueta, medidas in por_etiqueta(pantalla).items():
        if "lectura" in medidas:
            fila(f"Enter → painted < 30 ms median, with picture ({etiqueta})",
                 medidas["lectura"][0]["con_imagen"]["mediana_us"] / 1000, 30, "ms")
        if "lectura_detalles" in medidas:
            fila(f"Enter → painted with the shopper's details on < 16.7 ms median, with picture "
                 f"({etiqueta})",
                 medidas["lectura_detalles"][0]["con_imagen"]["mediana_us"] / 1000, 16.7, "ms")
        if "arranque" in medidas:
            fila(f"start-up to idle < 1 s ({etiqueta})",
                 mediana([c["arranque_ms"] for c in medidas["arranque"]]) / 1000, 1, "s")
    for etiqueta, medidas in por_etiqueta(pantalla).items():
        if "raspado" in medidas:
            r = medidas["raspado"][0]
            fila(f"Enter → painted during a scrape storm ≤ 1.5 × without, median ({etiqueta})",
                 r["con_raspado"]["mediana_us"] / max(r["sin_raspado"]["mediana_us"], 1), 1.5001,
                 "×")
    for sonda in sondas:
        f = sonda["sonda_x11"]
        fila(f"on screen Enter → price during rotation, median < 5 ms ({sonda['etiqueta']})",
             f["mediana_us"] / 1000, 5, "ms")
        fila(f"on screen Enter → price during rotation, worst < one frame, 16.7 ms "
             f"({sonda['etiqueta']})", f.get("max_us", 0) / 1000, 16.7, "ms")
    for informe in informes:
        i = informe["informe_escaneos"]
        fila(f"store report 0001-01-01 to 9999-12-31 < 2 s ({informe['etiqueta']})",
             i["segundos"], 2, "s")
        fila(f"store report 0001-01-01 to 9999-12-31, peak memory < 150 MB "
             f"({informe['etiqueta']})", i["rss_kb"] / 1024, 150, "MB")
    for memoria in memorias:
        fila(f"window memory flat after the first pass: growth from 1,000 to "
             f"{memoria['escaneos']} distinct pictures < 5 MB ({memoria['etiqueta']})",
             crecimiento_memoria(memoria), 5, "MB")
    return lineas + [""]


def main(entrada, salida):
    with open(entrada) as archivo:
        todas = [json.loads(l) for l in archivo if l.strip().startswith("{")]
    corridas = [c for c in todas if "piso" in c]
    pantalla = [c for c in todas if "medida" in c]
    lineas = [
        "# Benchmark results",
        "",
        f"Generated by `make bench` on {datetime.date.today()}.",
        f"Machine: {maquina()}.",
        "",
        "Times in milliseconds. *floor*: one indexed `SELECT` by primary key through the same",
        "session, read just before each lookup; *× floor*: the lookup's median over the median",
        "of the floor reads beside it.",
        "",
    ]
    for corrida in corridas:
        piso = corrida["piso"]
        lineas += [
            f"## {corrida['etiqueta']}",
            "",
            "| scan | median | p99 | statements | × floor |",
            "|---|---:|---:|---:|---:|",
            f"| floor (primary key) | {ms(piso['mediana_us'])} | {ms(piso['p99_us'])} | 1 | 1.0 |",
        ]
        for tipo, fila in corrida["resolucion"].items():
            lineas.append(
                f"| {tipo} | {ms(fila['mediana_us'])} | {ms(fila['p99_us'])} "
                f"| {fila['sentencias']:.1f} | {fila['veces_piso']:.1f} |")
        completa = corrida["consulta_completa"]
        memoria = corrida["memoria"]
        crecimiento = (memoria["final_kb"] - memoria["tras_calentamiento_kb"]) / 1024
        lineas += [
            "",
            f"Whole price check (resolution and display statement), mixed codes: median "
            f"{ms(completa['mediana_us'])} ms, p99 {ms(completa['p99_us'])} ms over "
            f"{completa['n']:.0f} checks.",
            f"Resident memory: {memoria['inicial_kb'] / 1024:.1f} MB after connecting, "
            f"{memoria['tras_calentamiento_kb'] / 1024:.1f} MB after the first "
            f"{memoria['calentamiento']:.0f} checks, {memoria['final_kb'] / 1024:.1f} MB after "
            f"{memoria['escaneos']:.0f} (growth after the warm-up {crecimiento:+.2f} MB).",
            "",
        ]
    sondas = [c for c in todas if "sonda_x11" in c]
    memorias = [c for c in todas if "memoria_kb_por_escaneos" in c]
    lineas += informe_pantalla(pantalla)
    lineas += informe_sonda(sondas, memorias, pantalla)
    lineas += informe_desglose(pantalla)
    informes = [c for c in todas if "informe_escaneos" in c]
    lineas += informe_objetivos(corridas, pantalla, sondas, memorias, informes)
    with open(salida, "w") as archivo:
        archivo.write("\n".join(lineas) + "\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
