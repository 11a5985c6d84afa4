#!/usr/bin/env python3
"""Reads a workbook with openpyxl, a reader nobody here wrote, and prints what each sheet holds as JSON:
its name, page setup, frozen cell, merged ranges, column widths and row heights, and every cell of its
used range with its text, type, alignment and lines. Usage: read_workbook.py WORKBOOK.xlsx"""
import json
import sys

import openpyxl


def cell_of(cell):
    return {
        "text": "" if cell.value is None else str(cell.value),
        "font": cell.font.name or "",
        "points": cell.font.sz or 0,
        "bold": bool(cell.font.b),
        "wrap": bool(cell.alignment.wrap_text),
        "shrink": bool(cell.alignment.shrink_to_fit),
        "horizontal": cell.alignment.horizontal or "",
        "vertical": cell.alignment.vertical or "",
        "lines": [side.style or "" for side in
                  (cell.border.left, cell.border.right, cell.border.top, cell.border.bottom)],
    }


def sheet_of(sheet):
    setup = sheet.page_setup
    fit = sheet.sheet_properties.pageSetUpPr
    margins = sheet.page_margins
    return {
        "name": sheet.title,
        "paper": int(setup.paperSize or 0),
        "orientation": setup.orientation or "",
        "fitToPage": bool(fit is not None and fit.fitToPage),
        # An absent count is the format's default, one page.
        "fitToWidth": 1 if setup.fitToWidth is None else int(setup.fitToWidth),
        "fitToHeight": 1 if setup.fitToHeight is None else int(setup.fitToHeight),
        "margins": [margins.left, margins.top, margins.right, margins.bottom],
        "frozen": sheet.freeze_panes or "",
        "merged": sorted(str(merged) for merged in sheet.merged_cells.ranges),
        "columns": [[dimension.min, dimension.max, dimension.width]
                    for dimension in sheet.column_dimensions.values() if dimension.min],
        "rows": {str(row): dimension.height for row, dimension in sheet.row_dimensions.items()
                 if dimension.height is not None},
        "cells": [[cell_of(cell) for cell in row] for row in sheet.iter_rows()],
    }


workbook = openpyxl.load_workbook(sys.argv[1])
print(json.dumps([sheet_of(sheet) for sheet in workbook.worksheets]))
