#!/usr/bin/env python3
"""Generates the control struct and table of one window area from its control table.

    generate_controls.py TABLE.controls OUTDIR STEM

TABLE.controls lists the controls, one per line, tab-separated: name, kind, parent,
geometry ("left,top,width,height" in window coordinates at the design size, or "-" for
a control that no layout places yet), anchors, text key, English text ("\\r" between the
captions of a tab panel, "\\n" a line break), properties, tab index, and, for a window
that places or leaves out rows by group, the row's group (a PascalCase word; a row
without one has no tenth column or an empty one). Lines starting with "#" are comments.

Writes OUTDIR/STEMControls.h with `struct STEMControls` (one typed pointer per control,
filled by Resolve() from the window's registry once the table has been applied) and
OUTDIR/STEMControls.cpp with the table as ControlSpec rows. The table is the one list
of a window's controls: the pointers, the names, the texts and the groups all come from
it. A table that names groups gets `enum class Group` in its struct (None, then its groups
in the order they first appear) and `GroupOf(row)`.
"""
import pathlib
import re
import sys

# HTMLViewer: a control that its window makes itself and registers before the table is
# applied (the applier makes none); the struct reaches it as a plain widget.
CLASSES = {"MyLine": "MyStaticBasisTools::MyLine", "MyProgressBar": "MyStaticBasisTools::MyProgressBar",
           "HTMLViewer": "QWidget"}
KINDS = {"BevelButton", "Label", "TextField", "TextArea", "MyTextArea", "PopupMenu", "Listbox", "ModelListbox", "CheckBox",
         "RadioButton", "Canvas", "Rectangle", "TabPanel", "GroupBox", "MyLine", "MyProgressBar", "PagePanel",
         "HTMLViewer"}


def literal(text: str) -> str:
    out = text.replace("\\", "\\\\").replace('"', '\\"').replace("\\\\r", "\\r").replace("\\\\n", "\\n")
    return '"' + out + '"'


def read(path: pathlib.Path):
    rows = []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        cells = line.split("\t")
        if len(cells) not in (9, 10):
            sys.exit(f"{path}:{number}: {len(cells)} columns instead of 9 or 10")
        name, kind, parent, geometry, anchors, key, text, props, tab = cells[:9]
        group = cells[9] if len(cells) == 10 else ""
        if group and (not re.fullmatch(r"[A-Z][A-Za-z0-9]*", group) or group == "None"):
            sys.exit(f"{path}:{number}: bad group {group}")
        if kind not in KINDS:
            sys.exit(f"{path}:{number}: unknown kind {kind}")
        if geometry == "-":
            rect = "QRect()"
        else:
            parts = [p.strip() for p in geometry.split(",")]
            if len(parts) != 4 or not all(p.lstrip("-").isdigit() for p in parts):
                sys.exit(f"{path}:{number}: bad geometry {geometry}")
            rect = "QRect(" + ", ".join(parts) + ")"
        rows.append((name, kind, parent, rect, anchors or "None", key, text, props, int(tab), group))
    names = [r[0] for r in rows]
    if len(names) != len(set(names)):
        sys.exit(f"{path}: a control is listed twice")
    return rows


def main():
    table, outdir, stem = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]
    rows = read(table)
    groups = []
    for row in rows:
        if row[9] and row[9] not in groups:
            groups.append(row[9])
    outdir.mkdir(parents=True, exist_ok=True)
    header = [
        "#pragma once",
        f"// Generated from {table.name} by scripts/generate_controls.py; edit the table, not this file.",
        '#include "windowing/ControlTable.h"',
        '#include "widgets/Controls.h"',
        '#include "widgets/MyStaticBasisTools.h"',
        '#include "widgets/MyTextArea.h"',
        "",
        f"struct {stem}Controls {{",
    ]
    for name, kind, *_ in rows:
        header.append(f"    {CLASSES.get(kind, kind)}* {name} = nullptr;")
    if groups:
        header += [
            "",
            "    // The groups of the table's rows (ControlSpec::group).",
            "    enum class Group { None, " + ", ".join(groups) + " };",
            "    static Group GroupOf(const ControlSpec& row) { return Group(row.group); }",
        ]
    header += [
        "",
        "    // The rows of the table, in creation order.",
        "    static const QList<ControlSpec>& Table();",
        "    // Fills every pointer above from the registry the table was applied to.",
        "    void Resolve(const ControlRegistry& registry);",
        "};",
        "",
    ]
    source = [f'#include "{stem}Controls.h"', "", "// clang-format off",
              f"const QList<ControlSpec>& {stem}Controls::Table() {{",
              "    static const QList<ControlSpec> table = {"]
    for name, kind, parent, rect, anchors, key, text, props, tab, group in rows:
        number = f", {groups.index(group) + 1}" if group else ""
        source.append(f'        {{"{name}", "{kind}", "{parent}", {rect}, "{anchors}", "{key}", {literal(text)}, '
                      f'"{props}", {tab}{number}}},')
    source += ["    };", "    return table;", "}", "// clang-format on", "",
               f"void {stem}Controls::Resolve(const ControlRegistry& registry) {{"]
    for name, kind, *_ in rows:
        source.append(f'    {name} = registry.Find<{CLASSES.get(kind, kind)}>(QStringLiteral("{name}"));')
    source += ["}", ""]
    for path, lines in ((outdir / f"{stem}Controls.h", header), (outdir / f"{stem}Controls.cpp", source)):
        text = "\n".join(lines)
        if not path.exists() or path.read_text(encoding="utf-8") != text:
            path.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
